// LoadQuestion over a whole file, as a run of the quiz asks the questions.
#include "tests/tools/loadevery.h"

#include <gtest/gtest.h>

#include <cstdio>

std::vector<Question> LoadEveryQuestion(const std::string& path) {
  std::vector<Question> all;
  FILE* fp = OpenQuestionFile(path.c_str());
  if (fp == nullptr) return all;
  int asked = CountAskedQuestions(fp);
  for (int no = 1; no <= asked; no++) {
    Question q;
    EXPECT_EQ(LoadQuestion(no, fp, &q), LOAD_DONE) << path << " question " << no;
    all.push_back(q);
  }
  std::fclose(fp);
  return all;
}
