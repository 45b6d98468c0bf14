// A question file past 2 GiB: a sparse file whose hole is zero bytes, which
// no reader takes for a question, with two question blocks after it.
// Positions are 64 bits on every platform. Each pass reads the hole as zero
// bytes (about a second a pass here), so two passes are this test's cost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "questionfixture.h"

namespace {

constexpr long long kPast2GiB = 2362232012LL;  // 2.2 GiB

std::string Piece(FILE* fp) {
  char strText[QUESTION_LINE_SIZE];
  return ReadQuestionLine(strText, fp) ? strText : "(end)";
}

TEST(LargeFile, QuestionsPast2GiBAreCountedFoundAndRead) {
  QuestionFile file("#1,1,1\nfirst\na\n");
  ASSERT_NE(file.fp(), nullptr);
  int fd = open(file.path().c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  const std::string blocks = "\n#2,1,1\nsecond\nb\n#3,1,1\nthird\nc\n";
  ASSERT_EQ(pwrite(fd, blocks.data(), blocks.size(), kPast2GiB), (ssize_t)blocks.size());
  close(fd);

  EXPECT_EQ(CountQuestions(file.fp()), 3);
  int itemnum = 0, correctnum = 0, line = 0;
  EXPECT_EQ(FindQuestionHeader(2, itemnum, correctnum, file.fp(), &line), 1);
  // Pieces of at most 1023 bytes: the hole is read as about 2.3 million.
  EXPECT_GT(line, 2300000);
  EXPECT_EQ(Piece(file.fp()), "second\n");
  EXPECT_EQ(Piece(file.fp()), "b\n");
  EXPECT_EQ(Piece(file.fp()), "#3,1,1\n");
  EXPECT_EQ(Piece(file.fp()), "third\n");
  EXPECT_EQ(Piece(file.fp()), "c\n");
  EXPECT_EQ(Piece(file.fp()), "(end)");
  EXPECT_EQ(FindQuestionHeader(1, itemnum, correctnum, file.fp()), 1);
  EXPECT_EQ(Piece(file.fp()), "first\n");
}

}  // namespace
