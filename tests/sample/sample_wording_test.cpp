// The bundled questions as a learner meets them, each loaded with the quiz's
// own loader: a question without a right choice says that pressing OK with
// nothing selected is the answer, in one fixed sentence that every
// all-that-apply question ends with, so that the sentence gives nothing away;
// and every question has a wrong choice unless it is one statement to judge.
// Compiled with CP932 literals, so its texts are the bytes of programdata.txt.
#include "question/loadquestion.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char kSelectNothing[] = "該当するものがなければ、何も選ばずにOKを押せ。";
// The two ways a question asks for every right choice.
const char* const kAllThatApply[] = {"すべて選べ", "正しければ選べ"};

std::vector<std::unique_ptr<Question>> LoadSample() {
  std::vector<std::unique_ptr<Question>> questions;
  FILE* fp = OpenQuestionFile(SAMPLE_DIR "/programdata.txt");
  EXPECT_NE(fp, nullptr) << "no built sample in " SAMPLE_DIR;
  if (!fp) return questions;
  int count = CountAskedQuestions(fp);
  for (int no = 1; no <= count; no++) {
    auto q = std::make_unique<Question>();
    EXPECT_EQ(LoadQuestion(no, fp, q.get()), LOAD_DONE) << "question " << no;
    questions.push_back(std::move(q));
  }
  fclose(fp);
  return questions;
}

bool EndsWithSelectNothing(const char* text) {
  size_t length = strcspn(text, "\r\n");
  size_t sentence = strlen(kSelectNothing);
  return length >= sentence && memcmp(text + length - sentence, kSelectNothing, sentence) == 0;
}

bool AsksForAllThatApply(const char* text) {
  for (const char* phrase : kAllThatApply)
    if (strstr(text, phrase)) return true;
  return false;
}

// Question numbers run from 1, so question no is questions[no - 1].
TEST(SampleWording, NoRightChoiceMeansTheQuestionSaysSelectNothing) {
  auto questions = LoadSample();
  for (size_t i = 0; i < questions.size(); i++) {
    const Question& q = *questions[i];
    if (q.correctnum > 0) continue;
    EXPECT_TRUE(EndsWithSelectNothing(q.text.strText))
        << "question " << i + 1 << " has no right choice and does not say so";
  }
}

TEST(SampleWording, EveryAllThatApplyQuestionEndsWithTheSameSentence) {
  auto questions = LoadSample();
  for (size_t i = 0; i < questions.size(); i++) {
    const char* text = questions[i]->text.strText;
    EXPECT_EQ(AsksForAllThatApply(text), EndsWithSelectNothing(text))
        << "question " << i + 1 << ": asks for all that apply, or ends with the sentence, not both";
  }
}

TEST(SampleWording, EveryQuestionHasAWrongChoiceOrIsOneStatement) {
  auto questions = LoadSample();
  for (size_t i = 0; i < questions.size(); i++) {
    const Question& q = *questions[i];
    EXPECT_TRUE(q.correctnum < q.itemnum || q.itemnum == 1)
        << "question " << i + 1 << ": all " << q.itemnum << " choices are right";
  }
}

}  // namespace
