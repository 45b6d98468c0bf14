// Fuzz target: a question file that `check` passes, exported to Moodle XML by
// export-moodle and imported back by import-moodle's core, gives the same
// questions: every one asked, with the same text, picture, and correct and
// incorrect choices (a line's order is free: the quiz shuffles), the same
// notes (name, explanation, hints), the same
// characters (CP932 has several byte pairs for some, such as NEC's and IBM's
// rows of the same kanji, and the import writes one of them); a picture
// the same picture of the catalogue, whose letter case the quiz ignores, and
// a name the catalogue lacks, which shows no picture, none. Left out are the
// questions the import refuses to write: a text longer than the question box
// shows, bytes that are no CP932 character and a single "&" in a text (the
// quiz cannot show them as written, and `check` warns), control bytes other
// than the tab (a CR within a line, which HTML reads as white space), and a
// text or choice line that begins with "#" or "$", which is another
// question's header too; and of the notes, an empty paragraph or hint (an
// LMS keeps none) and a name the export would make itself.
#include "question/loadquestion.h"
#include "question/messages.h"
#include "question/questionfile.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/importsupport.h"
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/exportview.h"
#include "tools/vantorel-questions/imports.h"
#include "tools/vantorel-questions/pictures.h"
#include "tools/vantorel-questions/questionbox.h"
#include "tools/vantorel-questions/questioncheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += "[" + cp932::ToUtf8(t) + "]";
  return out;
}

bool Plain(const std::string& t) {
  return cp932::FindInvalid(t).empty() &&
         std::none_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
}

bool ImportCanWrite(const QuestionBlock& b) {
  char numberLine[64];
  std::snprintf(numberLine, sizeof numberLine, FMT_QUESTION_BOX, b.number, "");
  if (b.text.size() > QUESTION_BOX_TEXT - std::strlen(numberLine)) return false;
  if (FindHiddenAmpersand(b.text) != std::string::npos) return false;
  for (const std::string* line : {&b.text, b.correct.empty() ? nullptr : &b.correct[0],
                                  b.incorrect.empty() ? nullptr : &b.incorrect[0]})
    if (line != nullptr && IsHeaderLine(line->c_str())) return false;
  std::vector<std::string> texts = b.correct;
  texts.insert(texts.end(), b.incorrect.begin(), b.incorrect.end());
  texts.push_back(b.text);
  const QuestionNotes& n = b.notes;
  for (const std::vector<std::string>* kept : {&n.feedback, &n.hints}) {
    if (std::any_of(kept->begin(), kept->end(), [](const std::string& t) { return t.empty(); })) return false;
    texts.insert(texts.end(), kept->begin(), kept->end());
  }
  texts.push_back(n.name);
  QuestionBlock unnamed = b;
  unnamed.notes.name.clear();
  if (!n.name.empty() && cp932::ToUtf8(n.name) == ViewOf(unnamed).name) return false;
  return std::all_of(texts.begin(), texts.end(), Plain);
}

// The characters of CP932 texts, sorted.
std::vector<std::string> Characters(const std::vector<std::string>& cp932) {
  std::vector<std::string> v;
  for (const std::string& t : cp932) v.push_back(cp932::ToUtf8(t));
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string in = ScratchPath("roundtrip.txt"), xml = ScratchPath("roundtrip.xml");
  Require(WriteWholeFile(in, std::string(reinterpret_cast<const char*>(data), size)), "cannot write the file");
  QuestionSet set;
  CaughtStderr caught;
  if (CheckQuestionFile(in, false) != VERDICT_RUNS || ReadCheckedQuestionSet(in, &set) != VERDICT_RUNS ||
      set.blocks.empty() || !std::all_of(set.blocks.begin(), set.blocks.end(), ImportCanWrite))
    return 0;
  int exported = RunExportMoodle({in, xml});
  FileChunks file;
  std::vector<QuestionBlock> back;
  int imported = file.Open(xml) ? ReadMoodleQuestions(&file, xml, in, &back) : -1;
  std::string said = caught.Text();
  Require(exported == VERDICT_RUNS, "export-moodle refuses a file check passes", said);
  Require(imported == VERDICT_RUNS, "import-moodle refuses what export-moodle wrote", said);
  Require(back.size() == set.blocks.size(), "the questions come back in another number");
  for (size_t i = 0; i < back.size(); i++) {
    const QuestionBlock& a = set.blocks[i];
    const QuestionBlock& b = back[i];
    std::string no = std::to_string(i + 1);
    bool shown = a.picture && FindPicture(a.pictureName) != nullptr;
    Require(shown == b.picture && FindPicture(a.pictureName) == FindPicture(b.pictureName),
            "a picture changes", a.pictureName + " -> " + b.pictureName);
    Require(cp932::ToUtf8(a.text) == cp932::ToUtf8(b.text), "a question text changes",
            cp932::ToUtf8(a.text) + " -> " + cp932::ToUtf8(b.text));
    Require(Characters(a.correct) == Characters(b.correct), "the correct choices change", no + ": " + Joined(a.correct) + " -> " + Joined(b.correct));
    Require(Characters(a.incorrect) == Characters(b.incorrect), "the incorrect choices change",
            no + ": " + Joined(a.incorrect) + " -> " + Joined(b.incorrect));
    Require(cp932::ToUtf8(a.notes.name) == cp932::ToUtf8(b.notes.name), "a name changes",
            no + ": " + cp932::ToUtf8(a.notes.name) + " -> " + cp932::ToUtf8(b.notes.name));
    Require(Joined(a.notes.feedback) == Joined(b.notes.feedback), "an explanation changes",
            no + ": " + Joined(a.notes.feedback) + " -> " + Joined(b.notes.feedback));
    Require(Joined(a.notes.hints) == Joined(b.notes.hints), "the hints change",
            no + ": " + Joined(a.notes.hints) + " -> " + Joined(b.notes.hints));
  }
  return 0;
}
