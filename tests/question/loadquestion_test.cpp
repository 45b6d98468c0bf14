// The loader of one question: which test stops it and where, what each step
// read, the answer key that goes with the shuffled rows, and the draws it
// makes of the generator (exactly 2000 when it shuffles, none otherwise).
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "question/loadquestion.h"
#include "questionfixture.h"

namespace {

struct LoadCase {
  const char* name;
  std::string file;
  int number;
  int failed;
  int headerLine;     // piece where the lookup stopped
  int textLine;       // piece of the question text line; 0: not read
  int correctLine;    // of the correct-choices line; 0: not read
  int incorrectLine;  // of the incorrect-choices line; 0: not read
  int correctFound;
  int incorrectFound;
};

const std::string kTwoQuestions = "#1,4,2\nq1\n2,10\n3,7\n\n$2,3,1,PIPELINE\nq2\na\nb,c\n";

TEST(LoadQuestion, StopsAtTheFirstFailedTestAndSaysWhereItRead) {
  const LoadCase cases[] = {
      {"text question", kTwoQuestions, 1, LOAD_DONE, 1, 2, 3, 4, 2, 2},
      {"picture question", kTwoQuestions, 2, LOAD_DONE, 6, 7, 8, 9, 1, 2},
      {"no such number", kTwoQuestions, 3, LOAD_HEADER, 0, 0, 0, 0, 0, 0},
      {"incomplete header", "#1 ,2,1\nq\na\nb\n", 1, LOAD_HEADER, 1, 0, 0, 0, 0, 0},
      {"eleven choices", "x\n#1,11,1\nq\na\n", 1, LOAD_COUNTS, 2, 0, 0, 0, 0, 0},
      {"more correct than choices", "#1,2,3\nq\na,b\n", 1, LOAD_COUNTS, 1, 0, 0, 0, 0, 0},
      {"negative correct", "#1,2,-1\nq\na,b,c\n", 1, LOAD_COUNTS, 1, 0, 0, 0, 0, 0},
      {"correct line too long", "#1,3,2\nq\na,b,c\nd\n", 1, LOAD_CORRECT_LINE, 1, 2, 3, 0, 3,
       0},
      {"incorrect line short", "#1,3,1\nq\na\nb\n", 1, LOAD_INCORRECT_LINE, 1, 2, 3, 4, 1, 1},
      {"none correct: next line is the incorrect one", "#1,2,0\nq\na,b\n", 1, LOAD_DONE, 1, 2,
       0, 3, 0, 2},
      {"all correct: no incorrect line", "#1,2,2\nq\na,b\n#2,1,1\n", 1, LOAD_DONE, 1, 2, 3, 0,
       2, 0},
      {"no choices at all", "#1,0,0\nq\n", 1, LOAD_DONE, 1, 2, 0, 0, 0, 0},
      {"long text line: its rest is the correct line",
       "#1,2,2\n" + std::string(1100, 'x') + "\na,b\n", 1, LOAD_CORRECT_LINE, 1, 2, 3, 0, 1, 0},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    QuestionFile file(c.file);
    Question q;
    EXPECT_EQ(LoadQuestion(c.number, file.fp(), &q), c.failed);
    EXPECT_EQ(q.failed, c.failed);
    EXPECT_EQ(q.headerLine, c.headerLine);
    EXPECT_EQ(q.text.line, c.textLine);
    EXPECT_EQ(q.correct.line, c.correctLine);
    EXPECT_EQ(q.incorrect.line, c.incorrectLine);
    EXPECT_EQ(q.correctFound, c.correctFound);
    EXPECT_EQ(q.incorrectFound, c.incorrectFound);
  }
}

TEST(LoadQuestion, KeepsWhatTheHeaderAndTheLinesHeld) {
  QuestionFile file(kTwoQuestions);
  Question q;
  LoadQuestion(2, file.fp(), &q);
  EXPECT_EQ(q.kind, 2);
  EXPECT_EQ(q.itemnum, 3);
  EXPECT_EQ(q.correctnum, 1);
  EXPECT_STREQ(q.strBitmap, "PIPELINE");
  EXPECT_STREQ(q.text.strText, "q2\n");
  EXPECT_STREQ(q.correct.strText, "a\n");
  EXPECT_STREQ(q.incorrect.strText, "b,c\n");
  EXPECT_STREQ(q.strItem[0], "a");
  EXPECT_STREQ(q.strItem[1], "b");
  EXPECT_STREQ(q.strItem[2], "c");
}

TEST(LoadQuestion, ALineCutOffByTheEndOfTheFileIsMissingAndEmpty) {
  QuestionFile file("#1,2,1\nq\na\n");
  Question q;
  EXPECT_EQ(LoadQuestion(1, file.fp(), &q), LOAD_INCORRECT_LINE);
  EXPECT_FALSE(q.correct.missing);
  EXPECT_TRUE(q.incorrect.missing);
  EXPECT_STREQ(q.incorrect.strText, "");
  EXPECT_EQ(q.incorrectFound, 0);
}

// The rows show every choice once, and answer[p] marks exactly the rows
// showing a correct text.
TEST(LoadQuestion, AnswerKeyFollowsTheShuffledRows) {
  QuestionFile file("#1,10,3\nq\nc0,c1,c2\ni3,i4,i5,i6,i7,i8,i9\n");
  for (unsigned seed : {1u, 2u, 77u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    srand(seed);
    Question q;
    ASSERT_EQ(LoadQuestion(1, file.fp(), &q), LOAD_DONE);
    std::set<int> slots;
    for (int p = 0; p < q.itemnum; p++) {
      slots.insert(q.disp[p]);
      EXPECT_EQ(q.answer[p], q.strItem[q.disp[p]][0] == 'c' ? 1 : 0) << "row " << p;
    }
    EXPECT_EQ(slots.size(), 10u);
  }
}

// The draws of rand() the loader makes, counted by what the generator yields
// next: a shuffle is 2000 draws, a failed load or a question without choices
// makes none.
int DrawsMadeBy(const std::string& bytes) {
  QuestionFile file(bytes);
  Question q;
  srand(5);
  LoadQuestion(1, file.fp(), &q);
  const int next[3] = {rand(), rand(), rand()};
  srand(5);
  int drawn[4003];
  for (int& d : drawn) d = rand();
  for (int draws = 0; draws <= 4000; draws++) {
    if (drawn[draws] == next[0] && drawn[draws + 1] == next[1] && drawn[draws + 2] == next[2])
      return draws;
  }
  return -1;
}

TEST(LoadQuestion, ShufflesWithTwoThousandDrawsOnlyWhenItLoads) {
  EXPECT_EQ(DrawsMadeBy("#1,1,1\nq\na\n"), 2000);
  EXPECT_EQ(DrawsMadeBy("#1,10,0\nq\n0,1,2,3,4,5,6,7,8,9\n"), 2000);
  EXPECT_EQ(DrawsMadeBy("#1,0,0\nq\n"), 0);
  EXPECT_EQ(DrawsMadeBy("#1,2,1\nq\na,b\n"), 0);
  EXPECT_EQ(DrawsMadeBy("#2,1,1\nq\na\n"), 0);
}

}  // namespace
