// A question as the exports write it, the same for Moodle XML and GIFT: its
// texts in UTF-8, a name for the LMS's question bank, the explanation and
// hints its notes keep, and the grades.
#pragma once

#include "tools/vantorel-questions/questionset.h"

#include <string>
#include <vector>

struct ExportView {
  std::string name;  // the name its notes keep, else "001 " and the start of the text
  std::string text;
  std::string picture;  // the catalogue name, or ""
  std::vector<std::string> correct;
  std::vector<std::string> incorrect;
  std::vector<std::string> feedback;  // the explanation's paragraphs
  std::vector<std::string> hints;
};

ExportView ViewOf(const QuestionBlock& block);

// The grade of each correct choice, in percent: together they make 100, as
// the format asks of a question with several right answers ("50", "33.33333").
std::string CorrectGrade(size_t correct);
// Each incorrect choice takes the whole grade away, so that a selection with
// any wrong choice scores nothing; the LMS never goes below 0.
extern const char kIncorrectGrade[];

// Warns on stderr of a question that an LMS's multiple-choice question cannot
// be: one without a correct choice, or without choices at all.
void WarnOfWhatTheLmsLacks(const std::string& path, const QuestionBlock& block, const char* format);
