// The question-file checker on small files: one that the quiz runs through,
// and broken ones, each of which must be refused with the quiz's own message
// for the right question.
#include "runchecker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes small question files to disk, runs the checker on them and judges each run by its exit
// code, stderr and stdout. Exit code 0 goes with a file that loads, with or without warnings, 1
// with one whose content is refused and 2 with one that cannot be opened. Two tables drive the
// parameterized tests, one of refused files and one of files that load with a warning. A case's
// name serves both as temp file name and as test name, so it must be unique and hold only letters,
// digits and underscores.
struct BrokenFile {
  const char* name;
  const char* bytes;     // the question file (ASCII texts: CP932 and UTF-8 alike)
  const char* expected;  // a line the checker must write to stderr
};

// Messages as the quiz shows them, in UTF-8.
#define READ_ERROR "データ読み込みエラー"
#define COUNT_ERROR "解凍項目データ数エラー"
#define CORRECT_ERROR "正解項目数がデータと一致しません"
#define INCORRECT_ERROR "不正解項目数がデータと一致しません"

const BrokenFile kBrokenFiles[] = {
    {"missing_number", "#1,1,1\nq\na\n\n#3,1,1\nq\na\n",
     "question 2: " READ_ERROR " ("},
    {"picture_without_name", "$1,2,1,\nq\na\nb\n", "question 1: " READ_ERROR " ("},
    {"blank_before_comma", "#1 ,2,1\nq\na\nb\n", "question 1: " READ_ERROR " ("},
    {"text_line_is_a_header", "#1,2,1\n#q\na\nb\n", "question 2: " READ_ERROR " ("},
    {"eleven_choices", "#1,11,1\nq\na\nb,c,d,e,f,g,h,i,j,k\n",
     "question 1: " COUNT_ERROR
     " (the header promises 11 choices, 1 of them correct; allowed are up to 10 "
     "choices, 0 to all of them correct)"},
    {"more_correct_than_choices", "#1,2,3\nq\na,b\n", "question 1: " COUNT_ERROR " ("},
    {"negative_correct", "#1,2,-1\nq\na,b\n", "question 1: " COUNT_ERROR " ("},
    {"one_correct_too_many", "#1,3,2\nq\na,b,c\nd\n",
     "question 1: " CORRECT_ERROR
     " (the correct-choices line has 3 texts, the header promises 2)"},
    {"double_comma", "#1,3,2\nq\na,,b\nc\n",
     "question 1: " CORRECT_ERROR
     " (the correct-choices line has 1 texts, the header promises 2)"},
    {"incorrect_short", "#1,3,1\nq\na\nb\n",
     "question 1: " INCORRECT_ERROR
     " (the incorrect-choices line has 1 texts, the header promises 2)"},
    {"incorrect_line_missing_at_end", "#1,2,1\nq\na\n",
     "question 1: " INCORRECT_ERROR
     " (the incorrect-choices line has 0 texts, the header promises 1)"},
    {"empty_line_inside_block", "#1,2,1\nq\n\na\nb\n",
     "question 1: " CORRECT_ERROR
     " (the correct-choices line has 0 texts, the header promises 1)"},
    {"second_question_broken", "#1,1,1\nq\na\n#2,2,0\nq\na\n",
     "question 2: " INCORRECT_ERROR
     " (the incorrect-choices line has 1 texts, the header promises 2)"},
    {"no_questions", "just a comment\n", "no lines beginning with # or $"},
};

// GoogleTest finds this overload through the namespace of BrokenFile and prints the case's name
// instead of the struct's raw bytes.
void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.name; }

class BrokenFileTest : public testing::TestWithParam<BrokenFile> {};

TEST_P(BrokenFileTest, IsRefusedWithTheQuizMessage) {
  const BrokenFile& c = GetParam();
  CheckerRun run = RunChecker("", WriteTempFile(c.name, c.bytes));
  EXPECT_EQ(run.exitCode, 1) << "file:\n" << c.bytes << "stderr:\n" << run.err;
  // This is a substring search: an expected text ending in " (" leaves open what follows the
  // bracket.
  EXPECT_NE(run.err.find(c.expected), std::string::npos)
      << "file:\n" << c.bytes << "expected in stderr: " << c.expected
      << "\nactual stderr:\n" << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenFileTest, testing::ValuesIn(kBrokenFiles),
                         [](const testing::TestParamInfo<BrokenFile>& info) {
                           return std::string(info.param.name);
                         });

struct WarnedFile {
  const char* name;
  std::string bytes;
  const char* expected;  // the warning the checker must write to stderr
};

// Must stand above kWarnedFiles: the objects of one source file are initialized from top to
// bottom, and the table's first entry is built from this string.
const std::string kLongText(120, 'x');

// The tenth text takes the rest of the line up to a blank: "8,9,10" ends in the text "9,10", and
// "nine and ten" is cut to "nine". A count of 0 means that the line is left out, so after
// "#1,10,0" and the question text comes the incorrect line at once.
const WarnedFile kWarnedFiles[] = {
    {"long_last_text", "#1,2,1\nq\na\n" + kLongText + "\n",
     "question 1: warning: the incorrect-choices line shows as \"xxxxxxxxxx"},
    {"blank_in_tenth_text", "#1,10,10\nq\n0,1,2,3,4,5,6,7,8,nine and ten\n",
     "question 1: warning: the correct-choices line shows as "
     "\"0,1,2,3,4,5,6,7,8,nine\"; the rest of it is lost"},
    {"comma_in_tenth_text", "#1,10,0\nq\n0,1,2,3,4,5,6,7,8,9,10\n",
     "question 1: warning: the tenth text of the incorrect-choices line is \"9,10\""},
    {"comma_after_tenth_text", "#1,10,0\nq\n0,1,2,3,4,5,6,7,8,9,\n",
     "question 1: warning: the tenth text of the incorrect-choices line is \"9,\""},
    {"text_after_empty_field", "#1,1,1\nq\na,,b\n",
     "question 1: warning: the correct-choices line shows as \"a\"; the rest"},
};

void PrintTo(const WarnedFile& c, std::ostream* os) { *os << c.name; }

class WarnedFileTest : public testing::TestWithParam<WarnedFile> {};

TEST_P(WarnedFileTest, LoadsButWarnsOfLostText) {
  const WarnedFile& c = GetParam();
  CheckerRun run = RunChecker("", WriteTempFile(c.name, c.bytes));
  EXPECT_EQ(run.exitCode, 0) << "file:\n" << c.bytes << "stderr:\n" << run.err;
  EXPECT_NE(run.err.find(c.expected), std::string::npos)
      << "file:\n" << c.bytes << "expected in stderr: " << c.expected
      << "\nactual stderr:\n" << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, WarnedFileTest, testing::ValuesIn(kWarnedFiles),
                         [](const testing::TestParamInfo<WarnedFile>& info) {
                           return std::string(info.param.name);
                         });

// The blocks the format allows at their limits: one choice, none correct,
// all correct, ten choices on one line, comments, CR LF, trailing commas
// after fewer than ten texts.
const char kGoodFile[] =
    "comment before the first block\r\n"
    "#2,1,0\r\nq\r\nonly\r\n\r\n"
    "$1,3,1,PIPELINE\r\nq\r\na,,\r\nb,c\r\n"
    "#3,10,0\r\nq\r\n0,1,2,3,4,5,6,7,8,9\r\n"
    "#4,2,2\r\nq\r\na,b\r\n"
    "$5,2,1, DUALSYSTEM trailing words\r\nq\r\na\r\nb\r\n";

// The block of question 2 stands before that of question 1, so a pass also shows that blocks need
// not be in number order.
TEST(CheckQuestions, PassesAFileTheQuizRunsThrough) {
  CheckerRun run = RunChecker("", WriteTempFile("good", kGoodFile));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "") << "pictures are listed only when asked for";
}

TEST(CheckQuestions, ListsThePictureOfEveryPictureQuestion) {
  CheckerRun run = RunChecker("--pictures", WriteTempFile("good-pictures", kGoodFile));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Only the $ blocks, 1 and 5, are listed. A name loses the blank before it and ends at the next
  // one, so ", DUALSYSTEM trailing words" gives DUALSYSTEM.
  EXPECT_EQ(run.out, "question 1: PIPELINE\nquestion 5: DUALSYSTEM\n");
}

TEST(CheckQuestions, ReportsEveryBrokenQuestionNotOnlyTheFirst) {
  // Question 1 promises 12 choices where 10 are allowed, question 2 has 2 correct texts for a
  // promised 1, and question 3 is in order. The last check below proves that the errors do not
  // spill over to question 3.
  CheckerRun run = RunChecker(
      "", WriteTempFile("two-broken", "#1,12,1\nq\n#2,2,1\nq\na,b\nc\n#3,1,1\nq\na\n"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("question 1: " COUNT_ERROR), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("question 2: " CORRECT_ERROR), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("question 3:"), std::string::npos) << run.err;
}

TEST(CheckQuestions, RefusesAFileThatCannotBeOpened) {
  CheckerRun run = RunChecker("", std::string(SAMPLE_TEST_DIR) + "/no-such-file.txt");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("no-such-file.txt"), std::string::npos) << run.err;
}

}  // namespace
