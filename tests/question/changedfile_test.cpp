// The question file changed by someone else while the quiz holds it open:
// truncated, cut, edited in place or extended between two lookups. Every
// lookup reads what the file holds at that moment, never bytes kept from an
// earlier pass.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "questionfixture.h"

namespace {

const std::string kTwoQuestions = "#1,2,1\nfirst\na\nb\n#2,2,1\nsecond\nc\nd\n";

// The new bytes written over the file: from `offset` on, the file cut there
// first when `cut` is set. The quiz's stream stays open on the same file.
void Rewrite(const std::string& path, off_t offset, const std::string& bytes, bool cut) {
  int fd = open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0) << path;
  if (cut) {
    ASSERT_EQ(ftruncate(fd, offset), 0);
  }
  ASSERT_EQ(pwrite(fd, bytes.data(), bytes.size(), offset), static_cast<ssize_t>(bytes.size()));
  close(fd);
}

struct Lookup {
  int result;
  std::string text;  // the piece after the header, or "(end)"
};

Lookup Find(int number, FILE* fp) {
  int itemnum = 0, correctnum = 0;
  Lookup l;
  l.result = FindQuestionHeader(number, itemnum, correctnum, fp);
  char strText[QUESTION_LINE_SIZE];
  l.text = ReadQuestionLine(strText, fp) ? strText : "(end)";
  return l;
}

struct ChangeCase {
  const char* name;
  off_t offset;
  std::string bytes;
  bool cut;
  int number;  // looked up after the change
  int result;
  const char* text;
};

TEST(ChangedFile, EachLookupReadsWhatTheFileHoldsNow) {
  const ChangeCase cases[] = {
      {"truncated to nothing", 0, "", true, 1, 0, "(end)"},
      {"cut after the first block", 17, "", true, 2, 0, "(end)"},
      {"cut in the middle of a text", 26, "", true, 2, 1, "se"},
      {"edited in place, first text", 7, "FIRST", false, 1, 1, "FIRST\n"},
      {"edited in place, second text", 24, "SECOND", false, 2, 1, "SECOND\n"},
      {"a header renumbered in place", 1, "3", false, 1, 0, "(end)"},
      {"extended by a third block", 35, "#3,1,1\nthird\ne\n", false, 3, 1, "third\n"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    QuestionFile file(kTwoQuestions);
    // Both questions read once, so that the whole file has passed through
    // the reader before it changes.
    ASSERT_EQ(CountQuestions(file.fp()), 2);
    ASSERT_EQ(Find(1, file.fp()).text, "first\n");
    ASSERT_EQ(Find(2, file.fp()).text, "second\n");
    Rewrite(file.path(), c.offset, c.bytes, c.cut);
    Lookup l = Find(c.number, file.fp());
    EXPECT_EQ(l.result, c.result);
    EXPECT_EQ(l.text, c.text);
  }
}

TEST(ChangedFile, TheCountReadsTheFileAsItIsNow) {
  QuestionFile file(kTwoQuestions);
  ASSERT_EQ(CountQuestions(file.fp()), 2);
  Rewrite(file.path(), 17, "#9", false);
  EXPECT_EQ(CountQuestions(file.fp()), 2);
  Rewrite(file.path(), 0, "x", false);
  EXPECT_EQ(CountQuestions(file.fp()), 1);
  Rewrite(file.path(), 0, "", true);
  EXPECT_EQ(CountQuestions(file.fp()), 0);
}

}  // namespace
