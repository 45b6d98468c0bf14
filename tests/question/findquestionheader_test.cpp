// The header lookup: results, outputs, where it leaves the stream, the
// header-field syntax and what it does to strBitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "questionfixture.h"

namespace {

// None of the cases' headers gives this count, so finding it after a lookup proves that the
// outputs were not written. 0 would not do: a first header whose counts cannot be read leaves 0 in
// them.
const int UNTOUCHED = -99;  // the outputs' value before each lookup

// One lookup in a fresh file and what it must leave behind. The counts, the bitmap name and the
// next piece are checked for failed lookups too, since a lookup that returns 0 may already have
// passed other headers.
struct LookupCase {
  const char* name;
  std::string file;
  int number;
  // 1 for a complete text header (#), 2 for a complete picture header ($), 0 when no header has
  // the number or the first one that has it is incomplete.
  int result;
  int itemnum;
  int correctnum;
  const char* bitmap;  // strBitmap after the lookup; "OLD" before it
  const char* next;    // the piece read after the lookup; nullptr: at the end
};

// The counts start as UNTOUCHED; result has no initial value and is valid only once Find has set
// it.
struct Lookup {
  int result;
  int itemnum = UNTOUCHED;
  int correctnum = UNTOUCHED;
};

Lookup Find(int number, FILE* fp) {
  Lookup l;
  l.result = FindQuestionHeader(number, l.itemnum, l.correctnum, fp);
  return l;
}

// strncpy adds no terminator when the name fills the space it is given, so the last byte is set by
// hand.
void SetBitmap(const char* name) {
  strncpy(strBitmap, name, CHOICE_TEXT_SIZE - 1);
  strBitmap[CHOICE_TEXT_SIZE - 1] = '\0';
}

// Reading the piece moves the stream on, so this can be asked once per lookup, and it shows where
// that lookup stopped. The end of the file gets a text of its own, which keeps it apart from an
// empty piece.
std::string NextPiece(FILE* fp) {
  char strText[QUESTION_LINE_SIZE];
  if (ReadQuestionLine(strText, fp) == nullptr) return "(end of file)";
  return Escaped(strText);
}

void Check(const LookupCase& c) {
  SCOPED_TRACE(std::string(c.name) + ": number " + std::to_string(c.number) +
               " in \"" + Escaped(c.file) + "\"");
  QuestionFile file(c.file);
  // strBitmap is global and outlives a lookup, so it is reset here; otherwise a name left by the
  // case before could pass for this one's.
  SetBitmap("OLD");
  Lookup l = Find(c.number, file.fp());
  EXPECT_EQ(l.result, c.result);
  EXPECT_EQ(l.itemnum, c.itemnum);
  EXPECT_EQ(l.correctnum, c.correctnum);
  EXPECT_EQ(Escaped(strBitmap), Escaped(c.bitmap));
  // The expected end marker is spelled as NextPiece returns it, without going through Escaped, so
  // the two texts must stay the same.
  EXPECT_EQ(NextPiece(file.fp()), c.next ? Escaped(c.next) : "(end of file)");
}

// Named constants because the cases keep only the c_str() pointer, which would dangle if it came
// from a temporary string. The 120-byte name is expected back as the 100-byte one: longer names
// are cut.
const std::string X100(100, 'x');
const std::string X120(120, 'x');

// The first header with the number ends the search even when it is incomplete. Looking for 2 in
// "#2,3" followed by "#2,3,1" reads 3 choices and no correct count, returns 0, and leaves the
// complete header as the next piece. A number that is missing runs through the whole file, so the
// counts and the picture name are those of the last header passed.
TEST(FindQuestionHeader, FindsTheFirstLineWithTheNumber) {
  const std::string three = "#1,2,1\nq1\n#2,3,1\nq2\n$3,4,2,P3\nq3\n";
  const LookupCase cases[] = {
      {"first", three, 1, 1, 2, 1, "OLD", "q1\n"},
      {"second", three, 2, 1, 3, 1, "OLD", "q2\n"},
      {"picture", three, 3, 2, 4, 2, "P3", "q3\n"},
      {"missing: outputs from the last header", three, 4, 0, 4, 2, "P3", nullptr},
      {"any order", "#2,3,1\nq2\n#1,2,1\nq1\n", 1, 1, 2, 1, "OLD", "q1\n"},
      {"duplicated: the first decides", "#2,3,1\nA\n#2,4,2\nB\n", 2, 1, 3, 1, "OLD", "A\n"},
      {"incomplete first hides a complete one", "#2,3\n#2,3,1\nq\n", 2, 0, 3, 0, "OLD",
       "#2,3,1\n"},
      {"text line starting with # stops the lookup", "#1,2,1\n#2 is even\na\nb\n#2,2,1\nq\n",
       2, 0, 2, 1, "OLD", "a\n"},
      {"blank ahead of #", " #1,2,1\nq\n", 1, 0, UNTOUCHED, UNTOUCHED, "OLD", nullptr},
      {"zero byte ahead of #", std::string("\0#1,2,1\nq\n", 10), 1, 0, UNTOUCHED, UNTOUCHED,
       "OLD", nullptr},
      {"CR LF header", "x\r\n#1,2,1\r\nq\r\n", 1, 1, 2, 1, "OLD", "q\n"},
      {"header in a long line's rest", std::string(1023, 'a') + "#7,1,1\nq\n", 7, 1, 1, 1,
       "OLD", "q\n"},
      {"nothing after Ctrl-Z", "#1,2,1\n\x1A#2,2,1\nq\n", 2, 0, 2, 1, "OLD", nullptr},
      {"header as the last line without LF", "#1,2,1", 1, 1, 2, 1, "OLD", nullptr},
  };
  for (const LookupCase& c : cases) Check(c);
}

TEST(FindQuestionHeader, ReadsTheHeaderFields) {
  // Blanks may follow a comma but not precede one: "#1,4 ,2" yields 1 and 4, then stops, so
  // correctnum stays 0. A field that is not read keeps what an earlier header gave, as "#2,x"
  // after "#1,4,2" still shows 4 and 2. Texts holding a zero byte are built with an explicit
  // length, as the constructor would otherwise stop at that byte.
  const LookupCase cases[] = {
      {"blanks after commas", "#1, 4,\t2\n.\n", 1, 1, 4, 2, "OLD", ".\n"},
      {"blanks before the number", "# \t1,4,2\n.\n", 1, 1, 4, 2, "OLD", ".\n"},
      {"signs", "#+1,+4,-0\n.\n", 1, 1, 4, 0, "OLD", ".\n"},
      {"negative counts", "#1,-3,-12\n.\n", 1, 1, -3, -12, "OLD", ".\n"},
      {"blank before the first comma", "#1 ,4,2\n.\n", 1, 0, 0, 0, "OLD", ".\n"},
      {"blank before the second comma", "#1,4 ,2\n.\n", 1, 0, 4, 0, "OLD", ".\n"},
      {"no choice counts", "#1\n.\n", 1, 0, 0, 0, "OLD", ".\n"},
      {"no correct count", "#1,4\n.\n", 1, 0, 4, 0, "OLD", ".\n"},
      {"no correct count, comma", "#1,4,\n.\n", 1, 0, 4, 0, "OLD", ".\n"},
      {"sign without digits", "#1,+,2\n.\n", 1, 0, 0, 0, "OLD", ".\n"},
      {"zero byte ends the text", std::string("#1,4\0,2\n.\n", 10), 1, 0, 4, 0, "OLD", ".\n"},
      {"unread number matches nothing", "#\n#x,1,1\n#0,2,1\n.\n", 0, 1, 2, 1, "OLD", ".\n"},
      {"unread counts keep earlier values", "#1,4,2\n#2,x\n.\n", 2, 0, 4, 2, "OLD", ".\n"},
      {"text header's fourth field ignored", "#1,4,2,PIC\n.\n", 1, 1, 4, 2, "OLD", ".\n"},
      {"picture header", "$1,3,1,PIC\n.\n", 1, 2, 3, 1, "PIC", ".\n"},
      {"picture name after blanks", "$1, 3, 1, \tPIC\n.\n", 1, 2, 3, 1, "PIC", ".\n"},
      {"picture name ends at a blank", "$1,3,1,PIC more\n.\n", 1, 2, 3, 1, "PIC", ".\n"},
      {"picture name ends at CR", "$1,3,1,PIC\r.\n.\n", 1, 2, 3, 1, "PIC", ".\n"},
      {"picture name without LF", "$1,3,1,PIC", 1, 2, 3, 1, "PIC", nullptr},
      {"picture without name", "$1,3,1\n.\n", 1, 0, 3, 1, "OLD", ".\n"},
      {"picture with blanks for a name", "$1,3,1, \t\n.\n", 1, 0, 3, 1, "OLD", ".\n"},
      {"blank before the name's comma", "$1,3,1 ,PIC\n.\n", 1, 0, 3, 1, "OLD", ".\n"},
      {"picture missing counts", "$1,3\n.\n", 1, 0, 3, 0, "OLD", ".\n"},
      {"name of 100 bytes", "$1,3,1," + X100 + "\n.\n", 1, 2, 3, 1, X100.c_str(), ".\n"},
      {"name of 120 bytes", "$1,3,1," + X120 + "\n.\n", 1, 2, 3, 1, X100.c_str(), ".\n"},
      {"name with second bytes 0x5C 0x7C", "$1,3,1,\x95\x5C\x83\x7C\n.\n", 1, 2, 3, 1,
       "\x95\x5C\x83\x7C", ".\n"},
  };
  for (const LookupCase& c : cases) Check(c);
}

// A number outside 32 bits is not read: a C library would wrap it or
// saturate it, and either would match some other number.
TEST(FindQuestionHeader, NumbersBeyond32BitsAreNotRead) {
  // 4294967297 is 2^32 + 1 and would wrap to 1; its counts of 5 and 5 would then show up instead
  // of the 2 and 1 of the real header. The smallest int is written as -2147483647 - 1 because
  // 2147483648 does not fit an int before the minus applies.
  const LookupCase cases[] = {
      {"largest number", "#2147483647,1,1\n.\n", 2147483647, 1, 1, 1, "OLD", ".\n"},
      {"smallest number", "#-2147483648,1,1\n.\n", -2147483647 - 1, 1, 1, 1, "OLD", ".\n"},
      {"one above: not saturated", "#2147483648,1,1\n.\n", 2147483647, 0, 0, 0, "OLD",
       nullptr},
      {"one below: not saturated", "#-2147483649,1,1\n.\n", -2147483647 - 1, 0, 0, 0, "OLD",
       nullptr},
      {"2^32 + 1: not wrapped", "#4294967297,5,5\n#1,2,1\n.\n", 1, 1, 2, 1, "OLD", ".\n"},
      {"many digits", "#1" + std::string(30, '0') + ",1,1\n.\n", 0, 0, 0, 0, "OLD", nullptr},
      {"leading zeros are fine", "#0000000000000000000001,1,1\n.\n", 1, 1, 1, 1, "OLD", ".\n"},
      {"count too large: incomplete", "#1,4294967300,2\n.\n", 1, 0, 0, 0, "OLD", ".\n"},
      {"picture count too large", "$1,3,99999999999,PIC\n.\n", 1, 0, 3, 0, "OLD", ".\n"},
  };
  for (const LookupCase& c : cases) Check(c);
}

// strBitmap holds the name of the last picture header passed whose reading
// reached the name, across lookups.
TEST(FindQuestionHeader, KeepsTheLastPictureNamePassed) {
  // Looking for 3 passes "$2", which sets A, and "$9,1", which ends before a name and so leaves A
  // in place. Looking for 5 goes on past "$4" and ends with B.
  QuestionFile file(
      "#1,1,1\nq\na\n"
      "$2,1,1,A\nq\na\n"
      "$9,1\n"          // ends before its name
      "#3,1,1,Z\nq\na\n"  // a text header's fourth field is no name
      "$4,1,1,B\nq\na\n"
      "#5,1,1\nq\na\n");
  struct Step {
    int number;
    int result;
    const char* bitmap;
  };
  const Step steps[] = {
      {1, 1, "OLD"},   // nothing passed yet
      {3, 1, "A"},     // text question after a picture question
      {5, 1, "B"},
      {2, 2, "A"},     // a later lookup starts from the top again
      {6, 0, "B"},     // not found: the last name in the file
      {1, 1, "B"},     // and a lookup passing no picture leaves it
      {4, 2, "B"},
  };
  // Set once, not per step: each step starts with the name the step before left, so the order of
  // the steps matters.
  SetBitmap("OLD");
  for (const Step& s : steps) {
    SCOPED_TRACE("lookup of " + std::to_string(s.number));
    EXPECT_EQ(Find(s.number, file.fp()).result, s.result);
    EXPECT_STREQ(strBitmap, s.bitmap);
  }
}

TEST(FindQuestionHeader, SaysAtWhichPieceItStopped) {
  const std::string file = "x\n#1,2,1\nq\n" + std::string(1100, 'y') + "\n#2 ,1,1\n";
  struct Case {
    int number, result, line;
  };
  // Pieces are counted from 1, not lines: the 1100 y's and their LF take two pieces, 4 and 5,
  // which puts "#2 ,1,1" at 6. An incomplete header still reports its piece; a number that is not
  // found reports 0.
  const Case cases[] = {{1, 1, 2}, {2, 0, 6}, {3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("number " + std::to_string(c.number));
    QuestionFile f(file);
    // Starting from -1 shows that the 0 for a missing number is really written.
    int itemnum, correctnum, line = -1;
    EXPECT_EQ(FindQuestionHeader(c.number, itemnum, correctnum, f.fp(), &line), c.result);
    EXPECT_EQ(line, c.line);
  }
}

// The header reading on its own: how many fields, and the byte that ended it.
TEST(ScanHeaderLine, CountsTheFieldsAndSaysWhereTheReadingEnded) {
  struct Case {
    const char* line;
    int fields;
    int stop;
    const char* name;  // "-": none read
  };
  // stop is an index from 0 into the line. In "$1,4,2,PIC" the name fills bytes 7 to 9, so reading
  // ends at 10; with nothing after the last comma it ends at that comma, 6. The literal with \x43
  // is split because a digit right after it would be read as part of the hex escape.
  const Case cases[] = {
      {"#1,4,2\n", 3, 6, "-"},
      {"#1,4,2,PIC\n", 3, 6, "-"},
      {"$1,4,2,PIC\n", 4, 10, "PIC"},
      {"$1,4,2, PIC rest\n", 4, 11, "PIC"},
      {"$1,4,2,\n", 3, 6, "-"},
      {"$1,4,2 PIC\n", 3, 6, "-"},
      {"# 1, 3 ,1\n", 2, 6, "-"},
      {"#1\x81\x43" "3\x81\x43" "1\n", 1, 2, "-"},
      {"#2 is even\n", 1, 2, "-"},
      {"#x\n", 0, 1, "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Escaped(c.line));
    int no = -9, a = -9, b = -9, stop = -1;
    // Stays "-" unless a name is read, which tells apart a text header's ignored fourth field and
    // a picture header without a name.
    char name[CHOICE_TEXT_SIZE] = "-";
    EXPECT_EQ(ScanHeaderLine(c.line, no, a, b, name, &stop), c.fields);
    EXPECT_EQ(stop, c.stop);
    EXPECT_STREQ(name, c.name);
  }
}

TEST(FindQuestionHeader, StartsFromTheTopWhereverTheStreamIs) {
  QuestionFile file("#1,2,1\nq1\n#2,3,1\nq2\x1A#3,1,1\n");
  // Leaves the stream where a lookup that read on from the current position would find nothing.
  ReadAllPieces(file.fp());  // the stream at its end, the pass ended by Ctrl-Z
  EXPECT_EQ(Find(2, file.fp()).result, 1);
  // Header 1 lies before the place where the lookup of 2 stopped, so this one too must go back to
  // the top.
  EXPECT_EQ(Find(1, file.fp()).result, 1);
  EXPECT_EQ(NextPiece(file.fp()), Escaped("q1\n"));
  // "#3" stands behind the Ctrl-Z, where a pass ends, so it is not found.
  EXPECT_EQ(Find(3, file.fp()).result, 0);
}

}  // namespace
