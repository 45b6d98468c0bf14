// The README's section for question authors says what the program does: its
// picture table lists the build's pictures with their subjects, and its
// limits are the question bank's own.
#include "question/loadquestion.h"
#include "question/questionfile.h"
#include "resources/picture_list.h"
#include "tests/tools/runchecker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kReadme = ReadAll(std::string(VANTOREL_SOURCE_DIR) + "/README.md");

TEST(Readme, ListsEveryPictureWithItsSubject) {
  for (const PictureListEntry& picture : PICTURE_LIST) {
    std::string row = std::string("| `") + picture.name + "` | " + picture.subject + " |";
    EXPECT_NE(kReadme.find(row), std::string::npos) << "no row " << row;
  }
}

TEST(Readme, GivesTheQuestionBanksLimits) {
  const std::string limits[] = {
      "at most " + std::to_string(MAX_CHOICES) + " choices a question",
      std::to_string(CHOICE_TEXT_SIZE - 1) + " bytes a choice text or picture name",
      "pieces of at most " + std::to_string(QUESTION_LINE_SIZE - 1) + " bytes",
      "at most " + std::to_string(MAX_QUESTIONS) + " questions",
  };
  for (const std::string& limit : limits)
    EXPECT_NE(kReadme.find(limit), std::string::npos) << "no \"" << limit << "\"";
}

}  // namespace
