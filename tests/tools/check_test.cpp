// The question-file checker on a table of small files, each with the verdict
// (exit code) and the diagnostic that must name its line; and the checker's
// command line: good files, the picture listing, several files, bad input.
#include "runchecker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

namespace {

// The quiz's messages, in UTF-8 as the checker writes them.
#define READ_ERROR "「データ読み込みエラー」"
// These are macros and not constants because the table joins them with the literals beside them:
// "問題 1: " COUNT_ERROR "。" is one string only if each part is a literal.
#define COUNT_ERROR "「解凍項目データ数エラー」"
#define CORRECT_ERROR "「正解項目数がデータと一致しません」"
#define INCORRECT_ERROR "「不正解項目数がデータと一致しません」"

// One file and one diagnostic expected of it. A file that gives several diagnostics, or one whose
// long message is checked in two places, stands in the table once for each, with the same bytes
// under another name.
struct FileCase {
  // Serves as the test's name and as the temporary file's name, so it must be unique in the table
  // and hold only ASCII letters, digits and underscores, as GoogleTest demands of parameter names.
  const char* name;
  // A std::string and not a char pointer, so that a file can hold a 0 byte; such a row must give
  // the length, or the text would end at that byte.
  std::string bytes;  // the question file, CP932 (texts mostly ASCII)
  // In this table 0 goes with "warning" and 1 with "error". The code 2, for files that cannot be
  // read and wrong calls, is tested further down.
  int exitCode;
  int line;           // the line the diagnostic names
  const char* kind;   // "error" or "warning"
  const char* text;   // a part of the diagnostic
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FileCase. Without it a failing case would be printed as a dump of the struct's raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

std::string Questions(int from, int to) {
  std::string text;
  for (int n = from; n <= to; n++) text += "#" + std::to_string(n) + ",1,1\nq\na\n";
  return text;
}

const std::string kNine = "#1,9,0\nq\na,b,c,d,e,f,g,h,i";

const FileCase kCases[] = {
    // The run's own verdict where the old rules disagreed with it.
    {"no_header_runs_to_the_summary", "just a comment\n", 0, 1, "warning",
     "「#」か「$」で始まる行がありません"},
    {"question_1000_is_never_asked", Questions(1, 999) + "#1000,5,1\nq\n", 0, 2998, "warning",
     "問題番号 1000 は出題されません (出題されるのは 1～999)"},
    // Encodings.
    {"utf8_text", "#1,1,1\nq\n\xE3\x81\x82\n", 1, 3, "error",
     "UTF-8 で書かれています (この行に最初の ASCII 以外の文字)。"},
    {"utf8_names_the_conversion", "#1,1,1\n\xE5\x95\x8F\n\xE3\x81\x82\n", 1, 2, "error",
     "変換するには: vantorel-questions to-cp932 "},
    // Half-width katakana "ﾃｱ" in CP932 reads as UTF-8's "ñ" too: the quiz runs.
    {"cp932_that_reads_as_utf8_too", "#1,1,1\n\xC3\xB1\na\n", 0, 2, "warning",
     "このファイルは UTF-8 としても読めます (この行に最初の ASCII 以外の文字)。"},
    {"bom_before_the_first_header", "\xEF\xBB\xBF#1,1,1\nq\na\n", 1, 1, "error",
     "UTF-8 の BOM (EF BB BF) があります。クイズは CP932 (Shift_JIS) のファイルだけを読みます。BOM "
     "のため最初の行は見出しとして読まれず"},
    {"byte_that_is_no_cp932", "#1,1,1\nq\x80q\na\n", 0, 2, "warning",
     "2 バイト目の 0x80 は CP932 の文字になりません"},
    // Incomplete headers, each with its own explanation.
    {"picture_without_name", "$1,3,1,\nq\na\nb,c\n", 1, 1, "error",
     "問題 1: " READ_ERROR "。見出し行 「$1,3,1,」 は不完全です。正解の数の後のカンマに続く画像名がありません。"},
    {"picture_name_after_a_blank", "$1,3,1 PIPELINE\nq\na\nb,c\n", 1, 1, "error",
     "正解の数の後にカンマと画像名が必要ですが、7 バイト目は空白です"},
    {"blank_before_a_comma", "# 1, 3 ,1\nq\na\nb,c\n", 1, 1, "error",
     "選択肢の数の後にはカンマ「,」と正解の数が必要ですが、7 バイト目は空白です。数とカンマの間に空白は置けません"},
    {"full_width_comma", "#1\x81\x43" "3\x81\x43" "1\nq\na\nb,c\n", 1, 1, "error",
     "問題番号の後にはカンマ「,」と選択肢の数が必要ですが、3 バイト目は全角のカンマ「，」です"},
    {"count_missing_after_a_comma", "#1,,1\nq\na\n", 1, 1, "error",
     "カンマの後に選択肢の数が必要ですが、4 バイト目は「,」です"},
    {"count_beyond_32_bits", "#1,99999999999,1\nq\na\n", 1, 1, "error",
     "選択肢の数が 32 ビットの整数に収まりません"},
    {"header_hidden_by_a_text_line", "#1,2,1\n#2 is even\na\nb\n#2,2,1\nq\na\nb\n", 1, 2, "error",
     "問題 2: " READ_ERROR "。この行は問題 1 の問題文の行ですが、「#」で始まり問題番号 2 と読めるので、問題 "
     "2 の見出しとして読まれます。"},
    {"hidden_header_named", "#1,2,1\n#2 is even\na\nb\n#2,2,1\nq\na\nb\n", 1, 2, "error",
     "後の 5 行目にある問題 2 の見出しは、この行が先にあるため読まれません。"},
    // Numbers that no header carries: the line that is counted too many.
    {"missing_number", "#1,1,1\nq\na\n\n#3,1,1\nq\na\n", 1, 5, "error",
     "問題 2: " READ_ERROR "。問題番号 2 の見出し行がありません。「#」か「$」で始まる行が 2 行あるので、クイズは問題 "
     "1～2 を出題します。1 問多く数えられているのは次の行のためです: 「#」で始まるので 1 問と数えられます。問題番号 3 "
     "は出題されません"},
    {"duplicate_number", "#1,1,1\nq\na\n#2,1,1\nq\nb\n#2,1,1\nq\nc\n", 1, 7, "error",
     "問題 3: " READ_ERROR "。問題番号 3 の見出し行がありません。"},
    {"duplicate_names_the_first", "#1,1,1\nq\na\n#2,1,1\nq\nb\n#2,1,1\nq\nc\n", 1, 7, "error",
     "問題番号 2 は 4 行目が先にあり、こちらは使われません。"},
    {"text_line_counted_as_a_question", "#1,1,1\n#x\na\n", 1, 2, "error",
     "この行は問題 1 の問題文の行ですが、「#」で始まるので 1 問と数えられます。問題番号が読めないため"},
    // The count test.
    {"eleven_choices", "#1,11,1\nq\na\nb,c,d,e,f,g,h,i,j,k\n", 1, 1, "error",
     "問題 1: " COUNT_ERROR "。見出しは選択肢 11 個、うち正解 1 個としていますが、選択肢は 10 個までです。"},
    {"more_correct_than_choices", "x\n#1,2,3\nq\na,b\n", 1, 2, "error",
     "正解の数が選択肢の数を超えています"},
    {"negative_correct", "#1,2,-1\nq\na,b\n", 1, 1, "error", "正解の数は 0 以上でなければなりません"},
    // The choice lines' counts.
    {"one_correct_too_many", "#1,3,2\nq\na,b,c\nd\n", 1, 3, "error",
     "問題 1: " CORRECT_ERROR "。正解の選択肢の行に選択肢が 3 個ありますが、見出しでは 2 個です。"},
    {"double_comma_ends_the_line", "#1,3,2\nq\na,,b\nc\n", 1, 3, "error",
     "3 バイト目で選択肢が空になっています"},
    {"incorrect_one_short", "#1,3,1\nq\na\nb\n", 1, 4, "error",
     "問題 1: " INCORRECT_ERROR "。不正解の選択肢の行に選択肢が 1 個ありますが、見出しでは 2 個です。読めた選択肢: 「b」"},
    {"incorrect_line_missing_at_the_end", "#1,2,1\nq\na\n", 1, 4, "error",
     "ファイルがここで終わっていて、この行がありません。"},
    {"empty_line_inside_a_block", "#1,2,1\nq\n\na\nb\n", 1, 3, "error",
     "行が空です。ブロックの中 (見出し行から最後の選択肢の行まで) に空行やコメントは置けません。"},
    {"long_text_line_runs_into_the_choices", "#1,2,2\n" + std::string(1100, 'x') + "\na,b\n", 1,
     2, "error", "この行は前の行の続きです: 1 行が 1022 バイトを超えると、1024 バイト目から先が次の行として読まれます。"},
    {"first_nine_cut_ends_the_line", "#1,2,1\nq\n" + std::string(120, 'z') + ",b\nc\n", 0, 3,
     "warning", "1 番目の選択肢が 100 バイトを超えるので、最初の 100 バイトだけが表示され"},
    {"second_question_broken", "#1,1,1\nq\na\n#2,2,0\nq\na\n", 1, 6, "error",
     "問題 2: " INCORRECT_ERROR},
    // What a run shows in part, with the line to mend.
    // The question box hides a single "&" and underlines what follows.
    {"single_ampersand_in_the_text", "#1,1,1\nA && B & C\na&b\n", 0, 2, "warning",
     "問題 1: 問題文の 8 バイト目の「&」は問題欄に表示されず、次の文字に下線が付きます。「&」と表示するには「&&」と書きます。"},
    {"ampersand_ending_the_text", "#1,1,1\nA&\na\n", 0, 2, "warning", "問題文の 2 バイト目の「&」は"},
    {"text_after_a_zero_byte", std::string("#1,2,1\nq\na\0xyz\nb\n", 18), 0, 3, "warning",
     "正解の選択肢の行の 2 バイト目に 0 バイトがあり、その後の 「xyz」 は読まれません。"},
    {"question_text_longer_than_the_box", "#1,1,1\n" + std::string(1012, 'y') + "\na\n", 0, 2,
     "warning", "問題文が 1012 バイトあり、問題欄には最初の 1011 バイトしか表示されません。"},
    {"long_text_line_split", "#1,1,1\n" + std::string(1100, 'y') + "\na\n", 0, 2, "warning",
     "1024 バイト目から先は次の行 (正解の選択肢の行)として読まれます。"},
    {"tenth_text_ends_at_a_blank", "#1,10,10\nq\n0,1,2,3,4,5,6,7,8,nine and ten\n", 0, 3,
     "warning", "10 番目の選択肢は空白で終わるため、その後の 「 and ten」 は表示されません。"},
    {"commas_in_the_tenth_text", "#1,10,0\nq\n0,1,2,3,4,5,6,7,8,9,10\n", 0, 3, "warning",
     "10 番目の選択肢 「9,10」 はカンマを含めて 1 つの選択肢として表示されます"},
    {"comma_after_the_tenth_text", "#1,10,0\nq\n0,1,2,3,4,5,6,7,8,9,\n", 0, 3, "warning",
     "10 番目の選択肢 「9,」 はカンマを含めて"},
    {"text_after_an_empty_field", "#1,1,1\nq\na,,b\n", 0, 3, "warning",
     "3 バイト目で選択肢が空になるため (続いた 2 つのカンマ)、その後の 「,b」 は表示されません。"},
    {"unknown_picture", "$1,2,1,PIPLINE\nq\na\nb\n", 0, 1, "warning",
     "画像名 「PIPLINE」 はカタログにありません。問題は表示されますが、画像欄は空のままです。近い名前: PIPELINE"},
    {"no_choices", "#1,0,0\nq\n", 0, 1, "warning", "選択肢が 0 個です。"},
    {"text_after_ctrl_z", "#1,1,1\nq\na\n\x1A#2,1,1\n", 0, 4, "warning",
     "1 バイト目の 0x1A (Ctrl-Z) でファイルの読み込みが終わり、その後の 7 バイトは読まれません。"},
};

class FileTest : public testing::TestWithParam<FileCase> {};

// Looks for one diagnostic among all that the checker writes to stderr. Further lines do not fail
// a case, so a row shows that its message is there, not that it is the only one.
TEST_P(FileTest, GivesTheRunsVerdictAndNamesTheLine) {
  const FileCase& c = GetParam();
  // The checker gets this path and must repeat it letter for letter at the head of the diagnostic.
  std::string path = WriteTempFile(std::string(c.name) + ".txt", c.bytes);
  CheckerRun run = RunChecker({"check", path});
  // EXPECT and not ASSERT: with a wrong exit code the diagnostic is still looked for, and both
  // failures are shown.
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  std::string start = path + ":" + std::to_string(c.line) + ": " + c.kind + ": ";
  std::istringstream lines(run.err);
  bool found = false;
  for (std::string line; std::getline(lines, line);) {
    // Both conditions are put to the same line, so the place of one diagnostic and the text of
    // another cannot make a match together. A line shorter than start just compares unequal.
    found = found || (line.compare(0, start.size(), start) == 0 && line.find(c.text) != std::string::npos);
  }
  EXPECT_TRUE(found) << "expected a line starting " << start << "\nwith: " << c.text
                     << "\nstderr:\n" << run.err;
}

// Names each test after its row, for instance
// Files/FileTest.GivesTheRunsVerdictAndNamesTheLine/utf8_text, so that a single row can be picked
// with a filter; by default the names would be bare indexes.
INSTANTIATE_TEST_SUITE_P(Files, FileTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FileCase>& info) {
                           return std::string(info.param.name);
                         });

// The blocks the format allows at their limits: one choice, none correct,
// all correct, ten choices on one line, comments, CR LF, trailing commas,
// nine texts followed by a comma and a blank, a picture name in another
// letter case and one followed by other words.
const char kGoodFile[] =
    "comment before the first block\r\n"
    "#2,1,0\r\nq\r\nonly\r\n\r\n"
    "$1,3,1,PIPELINE\r\nq\r\na,,\r\nb,c\r\n"
    "#3,10,0\r\nq\r\n0,1,2,3,4,5,6,7,8,9\r\n"
    "#4,2,2\r\nq\r\na,b\r\n"
    "$5,2,1, DUALSYSTEM trailing words\r\nq\r\na\r\nb\r\n"
    "#6,9,0\r\nq\r\na,b,c,d,e,f,g,h,i, \r\n"
    "$7,1,1,mm1\r\nq\r\na\r\n"
    // "&&" shows as "&" in the question box; a choice shows "&" as it stands.
    "#8,2,1\r\nA && B\r\nx&y\r\n&z\r\n";

TEST(CheckQuestions, SaysNothingOfAFileTheQuizShowsWhole) {
  CheckerRun run = RunChecker({"check", WriteTempFile("good.txt", kGoodFile)});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Stricter than the exit code, which stays 0 when there are warnings.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "") << "pictures are listed only when asked for";
}

TEST(CheckQuestions, ListsThePictureEachPictureQuestionShows) {
  std::string path = WriteTempFile("good-pictures.txt", kGoodFile);
  CheckerRun run = RunChecker({"check", "--pictures", path});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, path + ":6: 問題 1: PIPELINE (pipeline chart of six instructions in six stages)\n" +
                         path + ":16: 問題 5: DUALSYSTEM (block diagram of a dual system)\n" + path +
                         ":23: 問題 7: mm1 (single-server queue: average waiting time formulas)\n");
}

TEST(CheckQuestions, ReportsEveryBrokenQuestionInLineOrder) {
  std::string path =
      WriteTempFile("two-broken.txt", "#2,2,1\nq\na,b\nc\n#1,12,1\nq\n#3,1,1\nq\na\n");
  CheckerRun run = RunChecker({"check", path});
  EXPECT_EQ(run.exitCode, 1);
  // Position 0 means that nothing at all is written before this diagnostic.
  EXPECT_EQ(run.err.find(path + ":3: error: 問題 2: " CORRECT_ERROR), 0u) << run.err;
  // The leading "\n" makes the diagnostic begin a line of its own, after the first.
  EXPECT_NE(run.err.find("\n" + path + ":5: error: 問題 1: " COUNT_ERROR), std::string::npos)
      << run.err;
  // The intact block after the two broken ones must not be drawn into their errors.
  EXPECT_EQ(run.err.find("問題 3:"), std::string::npos) << run.err;
}

TEST(CheckQuestions, ChecksEveryFileAndGivesTheWorstVerdict) {
  std::string good = WriteTempFile("several-good.txt", "#1,1,1\nq\na\n");
  std::string bad = WriteTempFile("several-bad.txt", "#1,2,1\nq\na\n");
  // The good file comes before and after the bad one: the checker must go on to later files, and a
  // good last file must not bring the verdict back to 0.
  CheckerRun run = RunChecker({"check", good, bad, good});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(bad + ":4: error:"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(good), std::string::npos) << run.err;
}

// Asks only for exit code 2 and some message; the wording for unreadable and unwritable files is
// compared in the next test.
TEST(CheckQuestions, RefusesWhatItCannotRead) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  // The files given with a wrong option or command are valid question files, so the refusal can
  // come only from the command line.
  const Case cases[] = {
      {"no such file", {"check", std::string(TEST_OUTPUT_DIR) + "/no-such-file.txt"}},
      {"a folder", {"check", TEST_OUTPUT_DIR}},
      {"no file given", {"check"}},
      {"an unknown option", {"check", "--frobnicate", WriteTempFile("option.txt", "#1,1,1\nq\na\n")}},
      {"conversion without its output", {"to-cp932", WriteTempFile("half.txt", "x\n")}},
      {"no command", {}},
      {"an unknown command", {"frobnicate", WriteTempFile("command.txt", "#1,1,1\nq\na\n")}},
      {"a file where the command goes", {WriteTempFile("nocommand.txt", "#1,1,1\nq\na\n")}},
  };
  for (const Case& c : cases) {
    CheckerRun run = RunChecker(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.what << ": " << run.err;
    EXPECT_NE(run.err, "") << c.what;
  }
}

// Why, in the tool's own words, which are the same on Windows.
TEST(CheckQuestions, SaysWhyAFileCannotBeRead) {
  std::string dir = TEST_OUTPUT_DIR;
  std::string good = WriteTempFile("why-good.txt", "#1,1,1\nq\na\n");
  struct Case {
    std::vector<std::string> args;
    std::string diagnostic;
  };
  // The path that begins each message is the one at fault: for to-cp932 that is the output, since
  // its input can be read.
  const Case cases[] = {
      {{"check", dir + "/no-such-file.txt"}, dir + "/no-such-file.txt: error: 読めません: ファイルかフォルダーがありません\n"},
      {{"check", dir}, dir + ": error: 読めません: フォルダーです\n"},
      {{"check", "/dev/null"}, "/dev/null: error: 読めません: 通常のファイルではありません\n"},
      {{"to-cp932", good, dir + "/no-such-folder/out.txt"},
       dir + "/no-such-folder/out.txt: error: 書き込めません: ファイルかフォルダーがありません\n"},
  };
  for (const Case& c : cases) {
    CheckerRun run = RunChecker(c.args);
    EXPECT_EQ(run.exitCode, 2);
    // Compares the whole of stderr, so a second message or a usage text after the diagnostic would
    // fail here.
    EXPECT_EQ(run.err, c.diagnostic);
  }
}

}  // namespace
