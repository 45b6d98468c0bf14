// export-moodle: a question file as Moodle XML, one multichoice question with
// several right answers (or, asked, one of the All-or-Nothing plugin's
// multichoiceset questions) for each question the quiz asks, written with
// tinyxml2. Texts are HTML (htmltext.cpp); a picture question's picture is
// embedded as its .bmp file and shown below the text (a name the catalogue
// lacks makes a question without a picture, as the quiz shows it). The
// question's notes give its name, its general feedback and its hints.
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/base64.h"
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/exportview.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/htmltext.h"
#include "tools/vantorel-questions/picturefile.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/questionset.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>

namespace {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

// <name><text>value</text></name>, and the like; cdata for HTML.
XMLElement* AddText(XMLElement* parent, const char* element, const std::string& value, bool cdata) {
  XMLElement* e = parent->InsertNewChildElement(element);
  XMLElement* text = e->InsertNewChildElement("text");
  text->SetText(value.c_str());
  if (cdata) text->FirstChild()->ToText()->SetCData(true);
  return e;
}

void AddAnswer(XMLElement* question, const std::string& text, const std::string& grade) {
  XMLElement* answer = question->InsertNewChildElement("answer");
  answer->SetAttribute("fraction", grade.c_str());
  answer->SetAttribute("format", "html");
  answer->InsertNewChildElement("text")->SetText(TextToHtml(text).c_str());
  AddText(answer, "feedback", "", false)->SetAttribute("format", "html");
}

// allOrNothing: the question type of Moodle's "All-or-Nothing Multiple
// Choice" plugin, which scores the exact selection 1 and any other 0, as the
// quiz does; its answers are marked correct (100) or not (0).
void AddQuestion(XMLElement* quiz, const ExportView& v, bool allOrNothing) {
  XMLElement* q = quiz->InsertNewChildElement("question");
  q->SetAttribute("type", allOrNothing ? "multichoiceset" : "multichoice");
  AddText(q, "name", v.name, false);
  std::string html = "<p>" + TextToHtml(v.text) + "</p>";
  std::string file = v.picture + ".bmp";
  // A name the catalogue lacks has no picture to embed; the quiz shows none.
  std::string picture = v.picture.empty() ? "" : PictureFileBytes(v.picture);
  if (!picture.empty())
    html += "<p><img src=\"@@PLUGINFILE@@/" + file + "\" alt=\"" + v.picture + "\"></p>";
  XMLElement* text = AddText(q, "questiontext", html, true);
  text->SetAttribute("format", "html");
  if (!picture.empty()) {
    XMLElement* embedded = text->InsertNewChildElement("file");
    embedded->SetAttribute("name", file.c_str());
    embedded->SetAttribute("path", "/");
    embedded->SetAttribute("encoding", "base64");
    embedded->SetText(Base64(picture).c_str());
  }
  AddText(q, "generalfeedback", ParagraphsToHtml(v.feedback), !v.feedback.empty())->SetAttribute("format", "html");
  q->InsertNewChildElement("defaultgrade")->SetText("1");
  q->InsertNewChildElement("penalty")->SetText("0");
  q->InsertNewChildElement("hidden")->SetText("0");
  // Any number of choices may be right: check boxes, not radio buttons.
  if (!allOrNothing) q->InsertNewChildElement("single")->SetText("false");
  // The quiz shows the choices in a new order every time.
  q->InsertNewChildElement("shuffleanswers")->SetText("true");
  q->InsertNewChildElement("answernumbering")->SetText("none");
  std::string grade = allOrNothing ? "100" : CorrectGrade(v.correct.size());
  for (const std::string& c : v.correct) AddAnswer(q, c, grade);
  for (const std::string& c : v.incorrect) AddAnswer(q, c, allOrNothing ? "0" : kIncorrectGrade);
  for (const std::string& hint : v.hints) {
    XMLElement* e = q->InsertNewChildElement("hint");
    e->SetAttribute("format", "html");
    XMLElement* text = e->InsertNewChildElement("text");
    text->SetText(ParagraphsToHtml({hint}).c_str());
    text->FirstChild()->ToText()->SetCData(true);
  }
}

}  // namespace

int RunExportMoodle(const Arguments& given) {
  Arguments args = given;
  bool allOrNothing = !args.empty() && args[0] == "--all-or-nothing";
  if (allOrNothing) args.erase(args.begin());
  if (!IsInputAndOutput(args)) return kUsageError;
  QuestionSet set;
  if (int verdict = ReadCheckedQuestionSet(args[0], &set)) return verdict;
  XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration());
  XMLElement* quiz = doc.NewElement("quiz");
  doc.InsertEndChild(quiz);
  for (const QuestionBlock& block : set.blocks) {
    WarnOfWhatTheLmsLacks(args[0], block, "Moodle XML");
    if (block.picture && PictureFileBytes(block.pictureName).empty()) {
      std::fprintf(stderr, "%s:%d: warning: 問題 %d: 画像名 %s はクイズの画像にないので、画像のない問題として書き出します。\n",
                   args[0].c_str(), block.line, block.number, cp932::ToUtf8(block.pictureName).c_str());
    }
    AddQuestion(quiz, ViewOf(block), allOrNothing);
  }
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  return WriteOutputFile(args[1], printer.CStr());
}
