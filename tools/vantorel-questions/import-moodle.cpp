// import-moodle: the multichoice questions of a Moodle XML file (and those of
// the All-or-Nothing plugin, multichoiceset) as a question file. The file is
// read a question at a time (moodlereader.cpp), each question parsed by
// tinyxml2. Answers with a positive grade are the correct
// choices, the others the incorrect ones (in a single-answer question only
// those of the highest grade are correct). The question's name, general
// feedback and hints are kept as its notes; what the file has no place for
// (other feedback, other question types, pictures that are not the quiz's)
// is reported and left out; what the question file cannot hold is an error,
// and then nothing is written.
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/exportview.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/formatlimits.h"
#include "tools/vantorel-questions/firstinvalid.h"
#include "tools/vantorel-questions/htmltext.h"
#include "tools/vantorel-questions/imports.h"
#include "tools/vantorel-questions/moodlereader.h"
#include "tools/vantorel-questions/pictures.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/questionset.h"
#include "tools/vantorel-questions/report.h"

#include "question/questionfile.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using tinyxml2::XMLElement;

// tinyxml2's error in words of our own (its own text is English and names
// its error codes).
std::string XmlError(const tinyxml2::XMLDocument& doc) {
  // For a mismatched element tinyxml2 ends its text with the element's name.
  std::string detail = doc.ErrorStr() ? doc.ErrorStr() : "";
  size_t name = detail.rfind("name=");
  std::string element = name == std::string::npos ? "" : "<" + detail.substr(name + 5) + "> ";
  switch (doc.ErrorID()) {
    case tinyxml2::XML_ERROR_EMPTY_DOCUMENT: return "要素が 1 つもありません。";
    case tinyxml2::XML_ERROR_MISMATCHED_ELEMENT:
      return "要素 " + element + "の終了タグがないか、別の要素の終了タグと入れ違っています。";
    case tinyxml2::XML_ERROR_PARSING_ELEMENT: return "タグを読めません (「<」の後が要素名でないか、「>」がありません)。";
    case tinyxml2::XML_ERROR_PARSING_ATTRIBUTE: return "属性を読めません (値は「\"」か「'」で囲みます)。";
    case tinyxml2::XML_ERROR_PARSING_CDATA: return "CDATA 区間「<![CDATA[」が「]]>」で閉じられていません。";
    case tinyxml2::XML_ERROR_PARSING_COMMENT: return "コメント「<!--」が「-->」で閉じられていません。";
    case tinyxml2::XML_ERROR_PARSING_DECLARATION: return "宣言「<?」が「?>」で閉じられていません。";
    case tinyxml2::XML_ERROR_PARSING_UNKNOWN: return "「<!」で始まる宣言が閉じられていません。";
    case tinyxml2::XML_ERROR_PARSING_TEXT: return "要素の外か閉じられていない要素の中に文字があります。";
    default: return "XML の書き方に誤りがあります。";
  }
}

// Errors told of one file at most: each is kept until the end, to be told
// in line order, and a file of many bad questions must not fill the memory.
const int kErrorsTold = 10000;

struct Importer {
  std::string path;
  int errors = 0;
  int questions = 0;                  // the multiple-choice questions
  int firstUnaskedLine = 0;           // the line of the question after the last the quiz would ask
  std::vector<QuestionBlock> blocks;  // the first MAX_QUESTIONS of them

  // What is said, in line order when flushed. A warning said of several
  // questions alike (a bank exported from Moodle has feedback in every
  // question) is one line, at its first question, with the count.
  struct Told {
    int line;
    std::string kind, name, text;
    int questions;
  };
  std::vector<Told> told;
  std::map<std::string, size_t> warnings;  // text -> its entry in told

  int firstUntoldLine = 0;  // of the first error past kErrorsTold
  int lineBase = 0;  // the line before the question element's, which tinyxml2 counts from

  void Say(int line, const char* kind, const std::string& name, const std::string& text) {
    line += lineBase;
    bool error = std::strcmp(kind, "error") == 0;
    if (error) {
      if (++errors > kErrorsTold) {
        if (firstUntoldLine == 0) firstUntoldLine = line;
        return;
      }
    } else {
      auto known = warnings.find(text);
      if (known != warnings.end()) {
        ++told[known->second].questions;
        return;
      }
      warnings[text] = told.size();
    }
    told.push_back({line, kind, name, text, 1});
  }

  void Flush() {
    std::stable_sort(told.begin(), told.end(), [](const Told& a, const Told& b) { return a.line < b.line; });
    for (const Told& t : told) {
      std::string who = "問題「" + t.name + "」";
      if (t.questions > 1) who += "など " + std::to_string(t.questions) + " 問";
      std::fprintf(stderr, "%s:%d: %s: %s: %s\n", path.c_str(), t.line, t.kind.c_str(), who.c_str(), t.text.c_str());
    }
    told.clear();
    if (errors > kErrorsTold)
      std::fprintf(stderr, "%s:%d: error: ここから先に、ほかに %d 件のエラーがあります (最初の %d 件だけを示しました)。\n",
                   path.c_str(), firstUntoldLine, errors - kErrorsTold, kErrorsTold);
  }

  // One <question> element, which starts on `line` of the file. false when
  // it is no XML.
  bool Question(const std::string& xml, int line) {
    tinyxml2::XMLDocument doc;
    lineBase = line - 1;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
      xmlErrorLine = lineBase + doc.ErrorLineNum();
      xmlError = XmlError(doc);
      return false;
    }
    const XMLElement* q = doc.RootElement();
    const char* type = q->Attribute("type");
    if (type && (std::strcmp(type, "multichoice") == 0 || std::strcmp(type, "multichoiceset") == 0)) {
      Import(q);
    } else if (!type || std::strcmp(type, "category") != 0) {
      Say(q->GetLineNum(), "warning", TextOf(q, "name"),
          std::string("種類 ") + (type ? type : "(なし)") +
              " の問題は取り込みません (取り込むのは multichoice と multichoiceset だけです)。");
    }
    return true;
  }
  int xmlErrorLine = 0;
  std::string xmlError;

  // The content of parent's <text>, or "". HTML is usually escaped or in
  // CDATA there; markup written as XML elements is taken as written.
  static std::string OwnText(const XMLElement* parent) {
    const XMLElement* text = parent ? parent->FirstChildElement("text") : nullptr;
    if (text == nullptr) return "";
    if (text->FirstChildElement() == nullptr) return text->GetText() ? text->GetText() : "";
    tinyxml2::XMLPrinter inner(nullptr, true);
    for (const tinyxml2::XMLNode* n = text->FirstChild(); n; n = n->NextSibling()) n->Accept(&inner);
    return inner.CStr();
  }

  // The text of <element><text>...</text></element> under parent, or "".
  static std::string TextOf(const XMLElement* parent, const char* element) {
    return OwnText(parent->FirstChildElement(element));
  }

  static bool IsPlain(const XMLElement* holder) {
    const char* format = holder ? holder->Attribute("format") : nullptr;
    return format && (std::strcmp(format, "plain_text") == 0 || std::strcmp(format, "markdown") == 0);
  }

  // A text in its format: HTML (also Moodle's auto format) or plain.
  std::string Plain(const XMLElement* holder, const std::string& text, HtmlFindings* findings) {
    if (IsPlain(holder)) {
      std::string plain = text;
      for (char& c : plain) {
        if (c == '\r' || c == '\n') c = ' ';
      }
      return plain;
    }
    return HtmlToText(text, findings);
  }

  // The picture a question's text shows: an image whose file is named after
  // one of the quiz's pictures. Other images are reported.
  std::string Picture(int line, const std::string& name, const std::vector<std::string>& images) {
    std::string picture;
    for (const std::string& src : images) {
      size_t slash = src.find_last_of('/');
      std::string file = slash == std::string::npos ? src : src.substr(slash + 1);
      std::string stem = file.substr(0, file.rfind('.'));
      if (picture.empty() && FindPicture(stem) != nullptr) {
        picture = stem;
      } else {
        Say(line, "warning", name, "画像「" + file + "」はクイズの画像にないので、取り込みません。");
      }
    }
    return picture;
  }

  // What the question file has no place for: the feedback given by how the
  // answer went, and each choice's own.
  void WarnOfFeedback(const XMLElement* q, const std::string& name) {
    for (const char* element : {"correctfeedback", "partiallycorrectfeedback", "incorrectfeedback"}) {
      if (!TextOf(q, element).empty()) {
        Say(q->GetLineNum(), "warning", name,
            std::string("フィードバック (") + element + ") はクイズに表示する場所がないので、取り込みません。");
      }
    }
    for (const XMLElement* a = q->FirstChildElement("answer"); a; a = a->NextSiblingElement("answer")) {
      if (!TextOf(a, "feedback").empty()) {
        Say(a->GetLineNum(), "warning", name, "選択肢のフィードバックは取り込みません。");
        break;
      }
    }
  }

  // The general feedback's paragraphs and each hint, kept as the question's
  // notes. Their markup and images are not kept, and not told: the notes
  // are plain text by their nature.
  void ReadNotes(const XMLElement* q, const std::string& name, ForeignQuestion* foreign) {
    HtmlFindings ignored;
    foreign->name = name;
    const XMLElement* general = q->FirstChildElement("generalfeedback");
    std::string feedback = TextOf(q, "generalfeedback");
    if (IsPlain(general)) foreign->feedback = {Plain(general, feedback, &ignored)};
    else foreign->feedback = HtmlToParagraphs(feedback, &ignored);
    for (const XMLElement* h = q->FirstChildElement("hint"); h; h = h->NextSiblingElement("hint")) {
      std::string hint = Plain(h, OwnText(h), &ignored);
      if (!hint.empty()) foreign->hints.push_back(hint);
    }
  }

  void Import(const XMLElement* q) {
    int line = q->GetLineNum();
    std::string name = TextOf(q, "name");
    const XMLElement* questionText = q->FirstChildElement("questiontext");
    HtmlFindings findings;
    ForeignQuestion foreign;
    foreign.text = Plain(questionText, TextOf(q, "questiontext"), &findings);
    foreign.picture = Picture(line, name, findings.images);

    const XMLElement* single = q->FirstChildElement("single");
    bool singleAnswer = single && single->GetText() &&
                        (std::strcmp(single->GetText(), "true") == 0 || std::strcmp(single->GetText(), "1") == 0);
    double best = 0;
    for (const XMLElement* a = q->FirstChildElement("answer"); a; a = a->NextSiblingElement("answer"))
      best = std::max(best, a->DoubleAttribute("fraction"));
    bool partial = false;
    for (const XMLElement* a = q->FirstChildElement("answer"); a; a = a->NextSiblingElement("answer")) {
      double grade = a->DoubleAttribute("fraction");
      bool correct = singleAnswer ? grade > 0 && grade == best : grade > 0;
      partial = partial || (singleAnswer && grade > 0 && grade < best);
      (correct ? foreign.correct : foreign.incorrect).push_back(Plain(a, OwnText(a), &findings));
    }
    if (partial)
      Say(line, "warning", name, "部分点の選択肢は不正解として取り込みます (正解は最高点の選択肢だけ)。");
    if (!findings.dropped.empty()) {
      std::string tags;
      for (const std::string& t : findings.dropped)
        if (tags.find(t) == std::string::npos) tags += t;
      Say(line, "warning", name, "HTML の書式 " + tags + " は取り込まず、文字だけにします。");
    }
    if (!findings.unknownReferences.empty()) {
      std::string references;
      for (const std::string& r : findings.unknownReferences)
        if (references.find(r) == std::string::npos) references += r;
      Say(line, "warning", name, "文字参照 " + references + " は HTML にない名前なので、そのまま文字として取り込みます。");
    }
    WarnOfFeedback(q, name);
    ReadNotes(q, name, &foreign);

    int number = ++questions;
    if (number == MAX_QUESTIONS + 1) firstUnaskedLine = line + lineBase;
    QuestionBlock block;
    for (const FieldProblem& p : MakeBlock(foreign, number, &block)) {
      std::string where = p.field == FIELD_TEXT       ? "問題文: "
                          : p.field == FIELD_PICTURE  ? "画像: "
                          : p.field == FIELD_CHOICES  ? ""
                          : p.choice >= 0             ? "選択肢「" + (p.field == FIELD_CORRECT ? foreign.correct : foreign.incorrect)[p.choice] + "」: "
                                                      : "";
      Say(line, p.warning ? "warning" : "error", name, where + p.text);
    }
    // A name export-moodle made from the number and the text it makes again.
    QuestionBlock unnamed = block;
    unnamed.notes.name.clear();
    if (cp932::ToUtf8(block.notes.name) == ViewOf(unnamed).name) block.notes.name.clear();
    if (number <= MAX_QUESTIONS) blocks.push_back(block);
  }
};

}  // namespace

int ReadMoodleQuestions(ChunkSource* in, const std::string& path, const std::string& out,
                        std::vector<QuestionBlock>* blocks) {
  ChunkSource& file = *in;
  Importer importer;
  importer.path = path;
  // Moodle writes UTF-8 only; tinyxml2 would pass any other byte on into a text.
  FirstInvalid utf8 = FirstInvalid::Utf8();
  std::string chunk;
  while (!utf8.found && file.Next(&chunk)) utf8.Feed(chunk, false);
  utf8.Feed("", true);
  if (file.failed()) return CannotRead(path);
  if (utf8.found) {
    std::fprintf(stderr, "%s:%d: error: %s Moodle XML は UTF-8 で書かれたものだけ読みます。\n", path.c_str(),
                 utf8.line, DescribeInvalidUtf8(utf8.piece, utf8.at, utf8.charsBefore).c_str());
    return VERDICT_BOX;
  }

  file.Rewind();
  MoodleReader reader([&](const std::string& xml, int line) { return importer.Question(xml, line); });
  bool read = true;
  while (read && file.Next(&chunk)) read = reader.Feed(chunk);
  if (file.failed()) return CannotRead(path);
  if (read) read = reader.Finish();
  if (!read) {
    importer.Flush();
    if (!importer.xmlError.empty()) {
      std::fprintf(stderr, "%s:%d: error: XML として読めません: %s\n", path.c_str(), importer.xmlErrorLine,
                   importer.xmlError.c_str());
    } else {
      std::fprintf(stderr, "%s:%d: error: %s\n", path.c_str(), reader.problemLine(), reader.problem().c_str());
    }
    return VERDICT_BOX;
  }
  importer.Flush();
  if (importer.questions == 0) {
    std::fprintf(stderr, "%s:%d: error: 取り込める問題 (種類 multichoice か multichoiceset) がありません。\n",
                 path.c_str(), reader.quizLine());
    ++importer.errors;
  }
  const ImportCount count = {importer.questions, importer.firstUnaskedLine, importer.errors};
  if (int failed = EndImport(path, out, count,
                             "問題が %d 問あります。クイズが出題するのは %d 問までです (この問題から先が %d 問目から)。"))
    return failed;
  *blocks = importer.blocks;
  return VERDICT_RUNS;
}

int RunImportMoodle(const Arguments& args) { return RunImport(args, ReadMoodleQuestions); }
