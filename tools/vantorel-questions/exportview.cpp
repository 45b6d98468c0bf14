// The exports' common view of a question: UTF-8 texts, a bank name, notes,
// grades.
#include "tools/vantorel-questions/exportview.h"

#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/questionbox.h"

#include <cstdio>

const char kIncorrectGrade[] = "-100";

namespace {

// The first `count` characters of a UTF-8 text.
std::string Beginning(const std::string& utf8, size_t count) {
  // at counts bytes while n counts characters, so the cut falls between characters and leaves no
  // broken sequence.
  size_t at = 0;
  for (size_t n = 0; n < count && at < utf8.size(); n++) at += cp932::Utf8CharLength(utf8, at);
  return at < utf8.size() ? utf8.substr(0, at) + "…" : utf8;
}

std::vector<std::string> Utf8(const std::vector<std::string>& cp932) {
  std::vector<std::string> texts;
  for (const std::string& t : cp932) texts.push_back(cp932::ToUtf8(t));
  return texts;
}

}  // namespace

ExportView ViewOf(const QuestionBlock& block) {
  ExportView v;
  v.text = cp932::ToUtf8(UnescapeAmpersands(block.text));
  char number[16];
  std::snprintf(number, sizeof number, "%03d ", block.number);
  // The number is followed by at most 30 characters of the text, which is why v.text is filled
  // first; question 7 gets "007 " and its beginning.
  v.name = block.notes.name.empty() ? number + Beginning(v.text, 30) : cp932::ToUtf8(block.notes.name);
  v.picture = block.pictureName;
  v.correct = Utf8(block.correct);
  v.incorrect = Utf8(block.incorrect);
  v.feedback = Utf8(block.notes.feedback);
  v.hints = Utf8(block.notes.hints);
  return v;
}

std::string CorrectGrade(size_t correct) {
  char grade[32];
  // Seven significant digits: 6 correct choices give "16.66667". With none the division yields
  // "inf", which the exports do not write, as they use the grade only while looping over the
  // correct choices.
  std::snprintf(grade, sizeof grade, "%.7g", 100.0 / static_cast<double>(correct));
  return grade;
}

void WarnOfWhatTheLmsLacks(const std::string& path, const QuestionBlock& block, const char* format) {
  const char* lack = nullptr;
  // Tested first, because a block without any choices would also pass the next test.
  if (block.correct.empty() && block.incorrect.empty()) {
    lack = "選択肢がありません。選択肢のない多肢選択問題は";
  } else if (block.correct.empty()) {
    lack = "正解の選択肢がありません。正解の割合の合計が 100% にならない多肢選択問題は";
  }
  if (lack == nullptr) return;
  std::fprintf(stderr, "%s:%d: warning: 問題 %d: %s %s から Moodle に取り込むときに拒まれることがあります。\n",
               path.c_str(), block.line, block.number, lack, format);
}
