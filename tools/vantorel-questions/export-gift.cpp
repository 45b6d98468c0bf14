// export-gift: a question file in Moodle's GIFT format, one multiple-answer
// question with grades for each question the quiz asks. GIFT holds no files:
// a picture question names its picture in its text, and says so. A
// question's notes give its title and its general feedback; GIFT has no
// hints, which are said to be left out.
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/exportview.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/htmltext.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/questionset.h"

#include <cstdio>
#include <cstring>

namespace {

// GIFT's own characters written with a backslash before them.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (std::strchr("~=#{}:\\", c) != nullptr) out += '\\';
    out += c;
  }
  return out;
}

std::string Html(const std::string& text) { return Escaped(TextToHtml(text)); }

std::string Question(const ExportView& v) {
  std::string html = "<p>" + Html(v.text) + "</p>";
  if (!v.picture.empty()) html += "<p>[図\\: " + Html(v.picture) + "]</p>";
  // No answer is marked "=": then every choice may be right (check boxes),
  // each with its grade.
  std::string out = "::" + Escaped(v.name) + "::[html]" + html + " {\n";
  std::string grade = CorrectGrade(v.correct.size());
  for (const std::string& c : v.correct) out += "\t~%" + grade + "%" + Html(c) + "\n";
  for (const std::string& c : v.incorrect) out += "\t~%" + std::string(kIncorrectGrade) + "%" + Html(c) + "\n";
  // The general feedback, after the answers.
  if (!v.feedback.empty()) out += "\t####[html]" + Escaped(ParagraphsToHtml(v.feedback)) + "\n";
  return out + "}\n";
}

}  // namespace

int RunExportGift(const Arguments& args) {
  if (!IsInputAndOutput(args)) return kUsageError;
  QuestionSet set;
  if (int verdict = ReadCheckedQuestionSet(args[0], &set)) return verdict;
  std::string gift;
  const QuestionBlock* firstWithHints = nullptr;
  int withHints = 0;
  for (const QuestionBlock& block : set.blocks) {
    if (!block.notes.hints.empty() && withHints++ == 0) firstWithHints = &block;
    WarnOfWhatTheLmsLacks(args[0], block, "GIFT");
    if (block.picture) {
      std::fprintf(stderr, "%s:%d: warning: 問題 %d: GIFT には画像を入れられないので、問題文に画像名 %s を書きます。\n",
                   args[0].c_str(), block.line, block.number, block.pictureName.c_str());
    }
    gift += (gift.empty() ? "" : "\n") + Question(ViewOf(block));
  }
  if (firstWithHints != nullptr) {
    std::string who = "問題 " + std::to_string(firstWithHints->number) +
                      (withHints > 1 ? " など " + std::to_string(withHints) + " 問" : "");
    std::fprintf(stderr, "%s:%d: warning: %s: GIFT にはヒントを入れられないので、ヒントは書き出しません。\n",
                 args[0].c_str(), firstWithHints->line, who.c_str());
  }
  return WriteOutputFile(args[1], gift);
}
