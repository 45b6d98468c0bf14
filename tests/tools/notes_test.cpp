// A question's notes (";name:", ";feedback:", ";hint:" lines after its
// block): the quiz's own reader sees the same questions with them as
// without; check says where one would not be passed over or would belong to
// no question; Moodle XML and CSV bring them in, the exports write them back
// and a Moodle round trip keeps them; shuffle and subset carry them along.
#include "runchecker.h"

#include "question/loadquestion.h"
#include "tools/cp932/cp932.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// A file's lines; those marked as notes are left out of its plain form.
struct Line {
  std::string text;
  bool note = false;
};

Line N(const std::string& text) { return {text, true}; }

std::string Joined(const std::vector<Line>& lines, const char* end, bool withNotes) {
  std::string file;
  for (const Line& l : lines)
    if (withNotes || !l.note) file += l.text + end;
  return file;
}

// What the quiz's reader makes of a file: the count, then each question as
// LoadQuestion read it (its kind, picture, text line and choice texts, and
// the step it stopped at).
std::string Reading(const std::string& path) {
  FILE* fp = OpenQuestionFile(path.c_str());
  if (fp == nullptr) return "(cannot open)";
  int count = CountQuestions(fp);
  std::string out = "count " + std::to_string(count) + "\n";
  for (int no = 1; no <= count && no <= MAX_QUESTIONS; no++) {
    Question q;
    LoadQuestion(no, fp, &q);
    out += std::to_string(no) + ": step " + std::to_string(q.failed) + " kind " + std::to_string(q.kind) + " [" +
           (q.kind == PICTURE_HEADER ? q.strBitmap : "") + "] " + q.text.strText;
    for (int i = 0; i < q.itemnum && q.failed == LOAD_DONE; i++)
      out += std::string(i < q.correctnum ? " +" : " -") + q.strItem[i];
    out += "\n";
  }
  std::fclose(fp);
  return out;
}

// What check said, its file's name taken out.
std::string Said(std::string err, const std::string& path) {
  for (size_t at; (at = err.find(path)) != std::string::npos;) err.erase(at, path.size());
  return err;
}

const std::string kLongest(1022 - std::strlen(";feedback: "), 'x');

const struct PassedOver {
  const char* name;
  std::vector<Line> lines;
} kPassedOver[] = {
    {"after_each_block",
     {{"#1,4,2"}, {"q1"}, {"2,10"}, {"3,7"}, N(";name: even"), N(";feedback: why"), N(";hint: divide"), {""},
      {"$2,3,1,PIPELINE"}, {"q2"}, {"a"}, {"b,c"}, N(";hint: look")}},
    // The header characters, commas and a 0 in a note's text; a note as
    // long as the longest line the quiz reads whole.
    {"header_bytes_inside", {{"#1,1,1"}, {"q"}, {"a"}, N(";name: #2,1,1"), N(";feedback: $3,1,1,MM1 & a,b"),
                             N(";feedback+: " + kLongest.substr(1)), N(";feedback: " + kLongest)}},
    // Questions without choices or without a right one: the block is shorter.
    {"short_blocks", {{"#1,0,0"}, {"alone"}, N(";name: none"), {"#2,2,0"}, {"q"}, {"x,y"}, N(";hint: h")}},
    // Blocks in any order; notes follow the block above them.
    {"blocks_out_of_order", {{"#2,1,1"}, {"second"}, {"a"}, N(";name: two"), {"#1,1,1"}, {"first"}, {"b"},
                             N(";name: one")}},
};

TEST(Notes, TheQuizReadsTheSameQuestionsWithThemAsWithout) {
  for (const PassedOver& c : kPassedOver) {
    for (const char* end : {"\r\n", "\n"}) {
      SCOPED_TRACE(std::string(c.name) + (end[0] == '\r' ? " CR LF" : " LF"));
      std::string with = WriteTempFile(std::string("notes-") + c.name + ".txt", Joined(c.lines, end, true));
      std::string without = WriteTempFile(std::string("plain-") + c.name + ".txt", Joined(c.lines, end, false));
      EXPECT_EQ(Reading(with), Reading(without));
      // ... and check says nothing of them.
      CheckerRun run = RunChecker({"check", with});
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(Said(run.err, with), Said(RunChecker({"check", without}).err, without));
    }
  }
}

const struct Misplaced {
  const char* name;
  std::vector<std::string> lines;
  const char* says;  // at the file line it names
} kMisplaced[] = {
    {"inside_a_block", {"#1,1,1", "q", ";name: x"},
     ":3: warning: 問題 1: 注記 (;name: など) の形の行ですが、問題の見出しから選択肢の行までの中にあるので、クイズに問題の行として読まれます。"},
    {"before_every_question", {";name: x", "#1,1,1", "q", "a"},
     ":1: warning: 注記 (;name: など) の行ですが、前に問題がないので、どの問題の注記にもなりません。"},
    {"after_a_line_counted_for_no_question", {"#1,1,1", "q", "a", "#0 not asked", ";hint: x", "#2,1,1", "q", "a"},
     ":5: warning: 注記 (;name: など) の行ですが、前に問題がないので、"},
    {"longer_than_a_line", {"#1,1,1", "q", "a", ";feedback: " + kLongest + "x"},
     ":4: warning: 注記の行が 1022 バイトを超えるので、クイズは 2 行以上として読みます。"},
};

TEST(Notes, CheckSaysWhereOneIsReadOrBelongsToNoQuestion) {
  for (const Misplaced& c : kMisplaced) {
    SCOPED_TRACE(c.name);
    std::string file;
    for (const std::string& l : c.lines) file += l + "\r\n";
    std::string path = WriteTempFile(std::string("misplaced-") + c.name + ".txt", file);
    CheckerRun run = RunChecker({"check", path});
    EXPECT_NE(run.err.find(path + c.says), std::string::npos) << run.err;
  }
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& l : lines) file += l + "\r\n";
  return file;
}

// A paragraph longer than a note line holds: 600 two-byte characters.
std::string LongParagraph() {
  std::string p;
  for (int i = 0; i < 600; i++) p += "あ";
  return p;
}

TEST(Notes, AMoodleRoundTripKeepsNamesFeedbackAndHints) {
  std::string xml = WriteTempFile(
      "notes-bank.xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
      "<question type=\"multichoice\"><name><text>偶数 &amp; 奇数</text></name>\n"
      "<questiontext format=\"html\"><text>偶数は?</text></questiontext>\n"
      "<generalfeedback format=\"html\"><text><![CDATA[<p>2 で割り切れる数。</p><p>例: 2 &amp; 10<br>" +
          LongParagraph() + "</p>]]></text></generalfeedback>\n"
      "<single>false</single>\n"
      "<answer fraction=\"100\"><text>2</text></answer><answer fraction=\"0\"><text>3</text></answer>\n"
      "<hint format=\"html\"><text>&lt;p&gt;割ってみる&lt;/p&gt;</text></hint>\n"
      "<hint format=\"html\"><text>余りは?</text></hint>\n"
      "</question>\n"
      "<question type=\"multichoice\"><name><text>名前だけ</text></name>\n"
      "<questiontext format=\"html\"><text>q</text></questiontext>\n"
      "<answer fraction=\"100\"><text>a</text></answer></question>\n</quiz>\n");
  std::string txt = Path("notes-bank.txt");
  CheckerRun in = RunChecker({"import-moodle", xml, txt});
  ASSERT_EQ(in.exitCode, 0) << in.err;
  EXPECT_EQ(in.err, "");
  std::string longLine = cp932::FromUtf8(LongParagraph());
  // As many whole two-byte characters as the longest line leaves room for.
  const size_t first = (1022 - std::strlen(";feedback: ")) / 2 * 2;
  EXPECT_EQ(ReadAll(txt),
            Lines({"#1,2,1", cp932::FromUtf8("偶数は?"), "2", "3", cp932::FromUtf8(";name: 偶数 & 奇数"),
                   cp932::FromUtf8(";feedback: 2 で割り切れる数。"), cp932::FromUtf8(";feedback: 例: 2 & 10"),
                   ";feedback: " + longLine.substr(0, first), ";feedback+: " + longLine.substr(first),
                   cp932::FromUtf8(";hint: 割ってみる"), cp932::FromUtf8(";hint: 余りは?"), "", "#2,1,1", "q", "a",
                   cp932::FromUtf8(";name: 名前だけ")}));

  std::string out = Path("notes-bank-out.xml");
  CheckerRun exported = RunChecker({"export-moodle", txt, out});
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  std::string written = ReadAll(out);
  for (const std::string& part :
       {std::string("<name>\n            <text>偶数 &amp; 奇数</text>"),
        "<generalfeedback format=\"html\">\n            <text><![CDATA[<p>2 で割り切れる数。</p><p>例: 2 &amp; 10</p><p>" +
            LongParagraph() + "</p>]]></text>",
        std::string("<hint format=\"html\">\n            <text><![CDATA[<p>割ってみる</p>]]></text>"),
        std::string("<name>\n            <text>名前だけ</text>")})
    EXPECT_NE(written.find(part), std::string::npos) << part << "\n" << written;
  std::string back = Path("notes-bank-back.txt");
  CheckerRun again = RunChecker({"import-moodle", out, back});
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(ReadAll(back), ReadAll(txt));
}

TEST(Notes, CsvColumnEIsTheExplanationAndGiftWritesItBack) {
  std::string csv = WriteTempFile("notes.csv", "問題文,画像,正解,不正解,解説\r\n"
                                               "q,,a,b,\"first para\r\nsecond & last\"\r\n"
                                               "r,,c,,\r\n");
  std::string txt = Path("notes-csv.txt");
  CheckerRun in = RunChecker({"import-csv", csv, txt});
  ASSERT_EQ(in.exitCode, 0) << in.err;
  EXPECT_EQ(ReadAll(txt), Lines({"#1,2,1", "q", "a", "b", ";feedback: first para", ";feedback: second & last", "",
                                 "#2,1,1", "r", "c"}));
  CheckerRun gift = RunChecker({"export-gift", txt, Path("notes.gift")});
  ASSERT_EQ(gift.exitCode, 0) << gift.err;
  EXPECT_EQ(ReadAll(Path("notes.gift")),
            "::001 q::[html]<p>q</p> {\n\t~%100%a\n\t~%-100%b\n\t####[html]<p>first para</p><p>second &amp; last</p>\n}\n\n"
            "::002 r::[html]<p>r</p> {\n\t~%100%c\n}\n");
}

TEST(Notes, ACharacterCp932LacksIsMarkedAndTold) {
  std::string xml = WriteTempFile("notes-lacking.xml",
                                  "<quiz><question type=\"multichoice\"><name><text>caf\xC3\xA9</text></name>"
                                  "<questiontext><text>q</text></questiontext>"
                                  "<answer fraction=\"100\"><text>a</text></answer></question></quiz>\n");
  CheckerRun in = RunChecker({"import-moodle", xml, Path("notes-lacking.txt")});
  ASSERT_EQ(in.exitCode, 0) << in.err;
  EXPECT_NE(in.err.find("warning: 問題「caf\xC3\xA9」: 名前の 「\xC3\xA9」 は CP932 にない文字なので、「〓」にします。"),
            std::string::npos)
      << in.err;
  EXPECT_EQ(ReadAll(Path("notes-lacking.txt")), Lines({"#1,1,1", "q", "a", cp932::FromUtf8(";name: caf〓")}));
}

// The blocks of a written file, each with the note lines after it, split at
// the empty lines the tools write between them; the header's number out.
std::multiset<std::string> Unnumbered(const std::string& file) {
  std::multiset<std::string> blocks;
  size_t at = 0;
  while (at < file.size()) {
    size_t end = file.find("\r\n\r\n", at);
    std::string block = file.substr(at, end == std::string::npos ? std::string::npos : end + 2 - at);
    blocks.insert(block.substr(0, 1) + block.substr(block.find(',')));
    at = end == std::string::npos ? file.size() : end + 4;
  }
  return blocks;
}

TEST(Notes, ShuffleAndSubsetCarryThemWithTheirQuestion) {
  std::string file = Lines({"#1,1,1", "one", "a", ";name: first", ";hint: h1", "; a comment, left out", "",
                            "#2,1,1", "two", "b", "", "$3,1,1,MM1", "three", "c", ";feedback: f3"});
  std::string in = WriteTempFile("notes-reorder.txt", file);
  std::string expected = Lines({"#1,1,1", "one", "a", ";name: first", ";hint: h1", "", "#2,1,1", "two", "b", "",
                                "$3,1,1,MM1", "three", "c", ";feedback: f3"});
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"shuffle", "--seed", "5"}, std::vector<std::string>{"subset", "--seed", "2", "3"}}) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> args = command;
    args.push_back(in);
    args.push_back(Path("notes-reordered.txt"));
    CheckerRun run = RunChecker(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string out = ReadAll(Path("notes-reordered.txt"));
    EXPECT_NE(out, expected);
    EXPECT_EQ(Unnumbered(out), Unnumbered(expected)) << out;
  }
}

}  // namespace
