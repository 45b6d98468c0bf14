// The line reader and the question count: pieces, line ends, Ctrl-Z, zero
// bytes and the 1023-byte limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questionfixture.h"

namespace {

using Pieces = std::vector<std::string>;

std::string Bytes(size_t count, char c = 'a') { return std::string(count, c); }

// One file and the full list of pieces expected from it, in order.
struct PieceCase {
  const char* name;
  std::string file;
  Pieces pieces;  // as C strings: a zero byte ends a piece's text
};

TEST(ReadQuestionLine, ReadsPiecesWithTextModeRules) {
  // The limit cases follow from a piece holding at most 1023 bytes, its LF included. 1022 letters
  // and LF fill one piece; with 1023 letters the LF is left over and becomes a piece of its own.
  // CR LF is folded before counting, so 1022 letters and CR LF are 1024 bytes in the file but
  // still one piece. Texts with a zero byte need the explicit length, since the literal would
  // otherwise end there, and a literal such as "\x1A" "c" is split so that the c is not read as
  // another hex digit.
  const PieceCase cases[] = {
      {"empty file", "", {}},
      {"LF line ends", "a\nb\n", {"a\n", "b\n"}},
      {"CR LF reads as LF", "a\r\nb\r\n", {"a\n", "b\n"}},
      {"lone CR stays", "a\rb\nc\r", {"a\rb\n", "c\r"}},
      {"CR before CR LF", "a\r\r\nb\n", {"a\r\n", "b\n"}},
      {"last line without LF", "a\nb", {"a\n", "b"}},
      {"empty lines", "\n\r\n\n", {"\n", "\n", "\n"}},
      {"Ctrl-Z at the end", "a\r\nb\r\n\x1A", {"a\n", "b\n"}},
      {"Ctrl-Z in a line", "a\nb\x1A" "c\n#2,1,1\n", {"a\n", "b"}},
      {"Ctrl-Z starts a line", "a\n\x1A#2,1,1\n", {"a\n"}},
      {"Ctrl-Z after CR", "a\r\x1A\n", {"a\r"}},
      {"zero byte ends the text", std::string("ab\0cd\nXY\n", 9), {"ab", "XY\n"}},
      {"zero byte first", std::string("\0#1,2,1\n#2\n", 11), {"", "#2\n"}},
      {"1022 bytes with LF", Bytes(1021) + "\n", {Bytes(1021) + "\n"}},
      {"1023 bytes with LF", Bytes(1022) + "\n", {Bytes(1022) + "\n"}},
      {"1024 bytes with LF", Bytes(1023) + "\n", {Bytes(1023), "\n"}},
      {"1025 bytes with LF", Bytes(1024) + "\n", {Bytes(1023), "a\n"}},
      {"CR LF counts as one byte", Bytes(1022) + "\r\n", {Bytes(1022) + "\n"}},
      {"CR last in a full piece", Bytes(1022) + "\rb\n", {Bytes(1022) + "\r", "b\n"}},
      {"three pieces", Bytes(2100) + "\n",
       {Bytes(1023), Bytes(1023), Bytes(54) + "\n"}},
      {"piece splits a two-byte character", Bytes(1022) + "\x82\xA0\n",
       {Bytes(1022) + "\x82", "\xA0\n"}},
      {"second bytes 0x5C and 0x7C", "\x95\x5C\x83\x7C\r\n", {"\x95\x5C\x83\x7C\n"}},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": file \"" + Escaped(c.file) + "\"");
    QuestionFile file(c.file);
    Pieces actual = ReadAllPieces(file.fp());
    // Stops the test on a different count, because the loop below indexes both lists by the same
    // i.
    ASSERT_EQ(actual.size(), c.pieces.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      EXPECT_EQ(Escaped(actual[i]), Escaped(c.pieces[i])) << "piece " << i;
    }
  }
}

// A caller that ignores the null result still sees the previous piece, so the return value is what
// tells the end, not the buffer.
TEST(ReadQuestionLine, EndLeavesTheBufferAsItWas) {
  QuestionFile file("a\n");
  char strText[QUESTION_LINE_SIZE];
  ASSERT_NE(ReadQuestionLine(strText, file.fp()), nullptr);
  EXPECT_EQ(ReadQuestionLine(strText, file.fp()), nullptr);
  EXPECT_STREQ(strText, "a\n");
}

// Ctrl-Z ends the pass although bytes follow it: a second read from the same position gives
// nothing, and the block after it stays hidden even after the rewind.
TEST(ReadQuestionLine, RewindStartsANewPassAfterCtrlZ) {
  QuestionFile file("#1,2,1\nq\x1A#2,2,1\n");
  const Pieces expected = {"#1,2,1\n", "q"};
  EXPECT_EQ(ReadAllPieces(file.fp()), expected);
  EXPECT_EQ(ReadAllPieces(file.fp()), Pieces{}) << "the pass stays ended";
  rewind(file.fp());
  EXPECT_EQ(ReadAllPieces(file.fp()), expected);
}

struct CountCase {
  const char* name;
  std::string file;
  int count;
};

TEST(CountQuestions, CountsPiecesStartingWithHashOrDollar) {
  // A piece counts by its first byte alone, so a bare "#" counts and a header behind a blank does
  // not. In the long-line case 1023 letters fill the first piece and "#x" starts the second, which
  // therefore counts.
  const CountCase cases[] = {
      {"empty file", "", 0},
      {"two headers", "#1,1,1\nq\na\n\n$2,1,1,P\nq\na\n", 2},
      {"CR LF", "#1,1,1\r\nq\r\na\r\n$2,1,1,P\r\n", 2},
      {"incomplete headers count", "#\n$\n#x\n", 3},
      {"blank ahead of the kind byte", "#1,1,1\n #2,1,1\n\t$3,1,1,P\n", 1},
      {"duplicated numbers", "#1,1,1\n#2,1,1\n#2,1,1\n", 3},
      {"text line starting with #", "#1,1,1\n#1 is odd\na\n", 2},
      {"nothing after Ctrl-Z", "#1,1,1\n\x1A#2,1,1\n", 1},
      {"zero byte ahead of #", std::string("#1,1,1\n\0#2,1,1\n", 15), 1},
      {"long line's rest starts with #", Bytes(1023) + "#x\n", 1},
      {"last line without LF", "#1,1,1\n#2", 2},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": file \"" + Escaped(c.file) + "\"");
    QuestionFile file(c.file);
    EXPECT_EQ(CountQuestions(file.fp()), c.count);
  }
}

// The piece read after the count is "x", the first line again, so a caller can start reading
// without a rewind of its own.
TEST(CountQuestions, RewindsTheStream) {
  QuestionFile file("x\n#1,1,1\n");
  ASSERT_EQ(CountQuestions(file.fp()), 1);
  char strText[QUESTION_LINE_SIZE];
  ASSERT_NE(ReadQuestionLine(strText, file.fp()), nullptr);
  EXPECT_STREQ(strText, "x\n");
}

// The count and the lookup read a file in blocks of their own: lines of every
// length around the 1023-byte limit, with LF and with CR LF, move the headers
// and the line ends across the blocks' edges. The long lines are all '#', so
// every piece cut from them counts: a line of up to 1022 bytes is one piece,
// a longer one two, and the second starts with '#' from 1024 bytes on.
TEST(CountQuestions, LongFileReadsTheSameAcrossBlocks) {
  std::string bytes;
  int questions = 0;
  // Sixteen lengths with two line ends give 32 questions. The 9 lengths up to 1023 add one '#'
  // piece per line (18) and the 7 from 1024 on add two (28), so the expected count is 32 + 46 =
  // 78.
  int hashPieces = 0;
  for (int length = 1015; length <= 1030; ++length) {
    for (const char* end : {"\n", "\r\n"}) {
      ++questions;
      bytes += "#" + std::to_string(questions) + ",1,1" + end;
      bytes += "q" + std::to_string(questions) + end;
      bytes += Bytes(length, '#') + end;
      // At 1023 bytes the second piece is just the line end, which does not count; from 1024 on it
      // begins with a leftover '#'.
      hashPieces += length >= 1024 ? 2 : 1;
    }
  }
  // A well-formed block behind Ctrl-Z, which must change neither the count nor the last lookup.
  bytes += "\x1A#999,1,1\nq999\n";
  QuestionFile file(bytes);
  EXPECT_EQ(CountQuestions(file.fp()), questions + hashPieces);
  int itemnum = 0, correctnum = 0;
  char strText[QUESTION_LINE_SIZE];
  // Going from the last question down puts each target ahead of where the previous lookup stopped,
  // so this passes only if a lookup searches from the start of the file.
  for (int n = questions; n >= 1; --n) {
    SCOPED_TRACE("question " + std::to_string(n));
    ASSERT_EQ(FindQuestionHeader(n, itemnum, correctnum, file.fp()), 1);
    ASSERT_NE(ReadQuestionLine(strText, file.fp()), nullptr);
    EXPECT_EQ(Escaped(strText), Escaped("q" + std::to_string(n) + "\n"));
  }
  EXPECT_EQ(FindQuestionHeader(999, itemnum, correctnum, file.fp()), 0) << "after Ctrl-Z";
}

}  // namespace
