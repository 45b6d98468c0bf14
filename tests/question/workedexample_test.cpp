// The worked example of the question file, line by line, read the way the
// quiz reads it: count, lookup, question text line, choice lines.
// Compiled with CP932 literals, so its texts are the bytes of programdata.txt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questionfixture.h"

namespace {

using Fields = std::vector<std::string>;

// The order is fixed: header, question text, correct choices, incorrect choices. CheckQuestion
// takes the text from index 1.
const char* const BLOCK1[] = {"#1,4,2", "次のうち、偶数であるものをすべて選べ。", "2,10", "3,7"};
const char* const BLOCK2[] = {"$2,3,1,PIPELINE", "図の処理の流れについて、正しい記述を選べ。",
                              "記述ア", "記述イ,記述ウ"};

std::string Lines(const char* const* lines, int count, const char* end) {
  std::string out;
  for (int i = 0; i < count; ++i) out += std::string(lines[i]) + end;
  return out;
}

// The end marker has no LF, so it cannot equal an expected line, which ends in one.
std::string ReadLine(FILE* fp) {
  char strText[QUESTION_LINE_SIZE];
  if (ReadQuestionLine(strText, fp) == nullptr) return "(end of file)";
  return strText;
}

Fields ScanNextLine(FILE* fp) {
  char strText[QUESTION_LINE_SIZE];
  char strItem[CHOICE_FIELDS][CHOICE_TEXT_SIZE];
  if (ReadQuestionLine(strText, fp) == nullptr) return {"(end of file)"};
  int count = ScanChoiceLine(strText, strItem);
  return Fields(strItem, strItem + count);
}

// result is what the lookup returns for the header's kind: 1 for '#', 2 for '$'.
struct Expected {
  int number, result, itemnum, correctnum;
  const char* const* block;
  Fields correct, incorrect;
};

// The lookup leaves the stream just behind the header, so the three reads after it must stay in
// file order. The counts start at -99 so that a lookup that does not set them shows up.
void CheckQuestion(FILE* fp, const Expected& e) {
  SCOPED_TRACE("question " + std::to_string(e.number));
  int itemnum = -99, correctnum = -99;
  ASSERT_EQ(FindQuestionHeader(e.number, itemnum, correctnum, fp), e.result);
  EXPECT_EQ(itemnum, e.itemnum);
  EXPECT_EQ(correctnum, e.correctnum);
  EXPECT_EQ(ReadLine(fp), std::string(e.block[1]) + "\n");
  EXPECT_EQ(ScanNextLine(fp), e.correct);
  EXPECT_EQ(ScanNextLine(fp), e.incorrect);
}

TEST(WorkedExample, ReadsBothBlocksWithEitherLineEnd) {
  const Expected q1 = {1, 1, 4, 2, BLOCK1, {"2", "10"}, {"3", "7"}};
  const Expected q2 = {2, 2, 3, 1, BLOCK2, {"記述ア"}, {"記述イ", "記述ウ"}};
  // Guards the test itself: the texts are CP932 (、 is 0x81 0x41).
  ASSERT_NE(std::string(BLOCK1[1]).find("\x81\x41"), std::string::npos);

  for (const char* end : {"\r\n", "\n"}) {
    for (bool swapped : {false, true}) {
      SCOPED_TRACE(std::string(end[0] == '\r' ? "CR LF" : "LF") +
                   (swapped ? ", block 2 first" : ", block 1 first"));
      std::string b1 = Lines(BLOCK1, 4, end), b2 = Lines(BLOCK2, 4, end);
      // The extra line end between the blocks makes an empty line, which must not count as a
      // question.
      QuestionFile file(swapped ? b2 + end + b1 : b1 + end + b2);
      // strBitmap outlives the loop pass, so the name left by the previous pass has to be cleared.
      strBitmap[0] = '\0';
      EXPECT_EQ(CountQuestions(file.fp()), 2);
      CheckQuestion(file.fp(), q1);
      // With block 2 first, the lookup of question 1 passes its "$2" header and leaves PIPELINE
      // behind, although question 1 has no picture.
      EXPECT_STREQ(strBitmap, swapped ? "PIPELINE" : "");
      CheckQuestion(file.fp(), q2);
      EXPECT_STREQ(strBitmap, "PIPELINE");
    }
  }
}

}  // namespace
