// sheet: a question file as a test sheet for paper, or with --key as its
// answer key. Either is one HTML file in UTF-8 that holds its style sheet and
// its pictures (as data: URIs), so that any browser on Linux or Windows
// prints it or saves it as PDF: the browser breaks the Japanese lines by
// their own rules and takes the system's Japanese fonts, which a PDF written
// here would have to do itself, with a library Debian does not build for
// Windows. The key adds each question's explanation, from its notes. The
// file holds each question's correct choices first; the sheet
// shows them in an order drawn from the seed and the question's number, the
// same on the sheet and on its key.
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/base64.h"
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/exportview.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/htmltext.h"
#include "tools/vantorel-questions/picturefile.h"
#include "tools/vantorel-questions/pictures.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/questionset.h"
#include "tools/vantorel-questions/reorder.h"

#include "question/loadquestion.h"
#include "resources/picture_descriptions.h"
#include "resources/picture_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The order a sheet has when no seed is given, so that a sheet and a key
// made without one belong together.
const uint32_t kDefaultSeed = 1;

// The choices' labels: circled numbers, as Japanese test sheets have them.
// Not ア to コ, which the pictures use for the figures' own parts (MM1's
// formulas ア to エ are the choices of its question), nor plain numbers,
// which many choices are.
const char* const kLabels[MAX_CHOICES] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};

// Borders only, never backgrounds: browsers leave backgrounds out of a
// print unless asked. The boxes, and the key's check marks in them, are
// drawn so, and need no font to hold a box or a check mark.
const char kStyle[] = R"(@page {
  size: A4;
  margin: 14mm 15mm 16mm;
  @bottom-center { content: counter(page) " / " counter(pages); font-size: 9pt; }
}
html {
  font-family: "BIZ UDPGothic", "Yu Gothic", YuGothic, "Hiragino Sans", "Noto Sans CJK JP",
    "IPAPGothic", "IPAGothic", Meiryo, sans-serif;
  font-size: 10.5pt;
  line-height: 1.6;
  color: #000;
  background: #fff;
}
body { max-width: 180mm; margin: 0 auto; }
@media screen { body { padding: 10mm; } }
p, li, h1, h2 { line-break: strict; overflow-wrap: anywhere; }
header { border-bottom: 1.5pt solid #000; padding-bottom: 2mm; margin-bottom: 5mm; }
h1 { font-size: 16pt; margin: 0; }
.about { font-size: 9pt; margin: 0; }
.fields { display: flex; gap: 4mm; margin: 4mm 0 2mm; }
.fields span { border-bottom: 0.75pt solid #000; padding-right: 18mm; }
.fields .name { flex: 1; }
.instructions { margin: 2mm 0 0; }
.keytable { break-after: page; }
.keytable h2 { font-size: 12pt; margin: 0 0 2mm; }
.keytable ol { list-style: none; columns: 3; column-gap: 8mm; margin: 0; padding: 0; }
.keytable li { display: flex; gap: 3mm; break-inside: avoid; border-bottom: 0.5pt solid #666; }
.keytable .no { flex: none; width: 3.5em; }
.keytable .answer { letter-spacing: 0.1em; }
.question { break-inside: avoid; margin: 0 0 6mm; }
.question h2 { font-size: 10.5pt; margin: 0 0 1mm; }
.text { margin: 0 0 2mm; text-align: justify; }
figure { margin: 0 0 2mm; }
figcaption { font-size: 9pt; }
img { display: block; max-width: 100%; height: auto; image-rendering: pixelated; }
.choices { list-style: none; margin: 0; padding: 0 0 0 4mm; }
.choices li { display: flex; align-items: baseline; gap: 2mm; margin: 0.8mm 0; }
.box { flex: none; position: relative; top: 0.7mm; width: 3.6mm; height: 3.6mm; border: 0.75pt solid #000; }
.label { flex: none; width: 1.2em; }
.choice { flex: 0 1 auto; }
.right .box::after {
  content: ""; position: absolute; left: 1.05mm; top: -0.5mm; width: 1.2mm; height: 2.6mm;
  border: solid #000; border-width: 0 0.6mm 0.6mm 0; transform: rotate(45deg);
}
.right .choice { font-weight: bold; }
.mark { flex: none; font-size: 9pt; border: 0.75pt solid #000; padding: 0 1mm; line-height: 1.4; }
.nochoice { margin: 0 0 0 4mm; }
.noright { margin: 1mm 0 0 4mm; font-weight: bold; }
.explanation { margin: 2mm 0 0 4mm; padding-left: 2mm; border-left: 0.75pt solid #000; font-size: 9.5pt; }
.explanation h3 { font-size: 9.5pt; margin: 0; }
.explanation p { margin: 0; text-align: justify; }
)";

// Every picture of the catalogue is this high, in pixels.
const int kPictureHeight = 200;

struct SheetChoice {
  std::string text;  // UTF-8
  bool right;
};

// The choices in the order the sheet shows them. Each question's order comes
// from the seed and its own number alone.
std::vector<SheetChoice> ChoicesInOrder(const ExportView& v, int number, uint32_t seed) {
  std::vector<SheetChoice> inFile;
  for (const std::string& c : v.correct) inFile.push_back({c, true});
  for (const std::string& c : v.incorrect) inFile.push_back({c, false});
  uint32_t questionSeed = seed ^ (static_cast<uint32_t>(number) * 2654435761u);
  std::vector<SheetChoice> shown;
  for (int i : SeededOrder(static_cast<int>(inFile.size()), questionSeed)) shown.push_back(inFile[i]);
  return shown;
}

// The labels of the right choices, as the key table lists them: circled
// numbers need nothing between them, so that ten fit on a line of the table.
std::string RightLabels(const std::vector<SheetChoice>& choices) {
  std::string labels;
  for (size_t i = 0; i < choices.size(); i++) {
    if (choices[i].right) labels += kLabels[i];
  }
  return labels.empty() ? "なし" : labels;
}

// The question file's own name, in UTF-8. On Linux a name may be in another
// encoding, taken for CP932, some of whose second bytes are the backslash,
// which only Windows takes for a folder's end.
std::string FileName(const std::string& path) {
#ifdef _WIN32
  size_t slash = path.find_last_of("/\\");
#else
  size_t slash = path.rfind('/');
#endif
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return cp932::IsUtf8(name) ? name : cp932::ToUtf8(name);
}

std::string Header(const std::string& source, size_t questions, uint32_t seed, bool key) {
  std::string count = std::to_string(questions);
  std::string html = "<header>\n<h1>" + std::string(key ? "解答" : "問題用紙") + "</h1>\n";
  html += "<p class=\"about\">" + TextToHtml(source) + "　全 " + count + " 問　選択肢の並び " +
          std::to_string(seed) + "</p>\n";
  if (key) {
    html += "<p class=\"instructions\">□ に印と「正解」を付けたものが、正しい選択肢である。</p>\n";
  } else {
    html += "<p class=\"fields\"><span>組</span><span>番</span><span class=\"name\">氏名</span>"
            "<span>得点</span>／ " + count + "</p>\n";
    html += "<p class=\"instructions\">各問の選択肢のうち、正しいものをすべて選び、□ に印を付けよ。"
            "正しいものがなければ、何も付けない。</p>\n";
  }
  return html + "</header>\n";
}

// Pixels at a fifth of a millimetre, in tenths written out by hand: the
// user's locale may make printf's decimal point a comma, which CSS would not read.
std::string Millimetres(int pixels) {
  int tenths = pixels * 2;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "mm";
}

// What the picture shows, in words, as an attribute's value: the sheet read
// aloud by a screen reader, or with the pictures off, still has the figure.
std::string PictureAltText(const char* name) {
  std::string alt = "図";
  for (const PictureDescription& d : PICTURE_DESCRIPTIONS)
    if (std::strcmp(d.name, name) == 0) alt = d.text;
  std::string escaped;
  for (char c : alt) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

std::string Figure(const QuestionBlock& block, bool key) {
  const PictureListEntry* entry = FindPicture(block.pictureName);
  std::string bmp = PictureFileBytes(block.pictureName);
  if (entry == nullptr || bmp.empty()) return "";
  // A fifth of a millimetre a pixel (127 dpi): the figures' text stays as
  // large as the sheet's small print, and a page takes two picture questions.
  // The height follows from the width and the size in pixels, also where a
  // narrow window makes the picture smaller.
  std::string html = "<figure><img src=\"data:image/bmp;base64," + Base64(bmp) + "\" alt=\"" +
                     PictureAltText(entry->name) + "\" width=\"" + std::to_string(entry->width) +
                     "\" height=\"" + std::to_string(kPictureHeight) + "\" style=\"width: " +
                     Millimetres(entry->width) + "\">";
  if (key) html += "<figcaption>画像 " + std::string(entry->name) + "</figcaption>";
  return html + "</figure>\n";
}

// The key's own part of a question: that none of its choices is right,
// where no box is marked, and the explanation its notes keep.
std::string KeyNotes(const ExportView& v, const std::vector<SheetChoice>& choices) {
  std::string html;
  if (!choices.empty() && v.correct.empty()) html += "<p class=\"noright\">正しい選択肢はない。</p>\n";
  if (v.feedback.empty()) return html;
  html += "<div class=\"explanation\"><h3>解説</h3>\n";
  for (const std::string& paragraph : v.feedback) html += "<p>" + TextToHtml(paragraph) + "</p>\n";
  return html + "</div>\n";
}

std::string Question(const QuestionBlock& block, const std::vector<SheetChoice>& choices, bool key) {
  ExportView v = ViewOf(block);
  std::string number = std::to_string(block.number);
  std::string html = "<section class=\"question\" id=\"q" + number + "\">\n<h2>問" + number + "</h2>\n";
  html += "<p class=\"text\">" + TextToHtml(v.text) + "</p>\n";
  if (block.picture) html += Figure(block, key);
  std::string keyNotes = key ? KeyNotes(v, choices) : "";
  if (choices.empty()) return html + "<p class=\"nochoice\">(選択肢なし)</p>\n" + keyNotes + "</section>\n";
  html += "<ol class=\"choices\">\n";
  for (size_t i = 0; i < choices.size(); i++) {
    bool marked = key && choices[i].right;
    html += marked ? "<li class=\"right\">" : "<li>";
    html += "<span class=\"box\"></span><span class=\"label\">" + std::string(kLabels[i]) +
            "</span><span class=\"choice\">" + TextToHtml(choices[i].text) + "</span>";
    if (marked) html += "<span class=\"mark\">正解</span>";
    html += "</li>\n";
  }
  return html + "</ol>\n" + keyNotes + "</section>\n";
}

std::string KeyTable(const std::vector<std::string>& rightLabels) {
  std::string html = "<section class=\"keytable\">\n<h2>正解一覧</h2>\n<ol>\n";
  for (size_t i = 0; i < rightLabels.size(); i++) {
    html += "<li><span class=\"no\">問" + std::to_string(i + 1) + "</span><span class=\"answer\">" +
            rightLabels[i] + "</span></li>\n";
  }
  return html + "</ol>\n</section>\n";
}

std::string SheetHtml(const QuestionSet& set, const std::string& source, uint32_t seed, bool key) {
  std::string questions;
  std::vector<std::string> rightLabels;
  for (const QuestionBlock& block : set.blocks) {
    std::vector<SheetChoice> choices = ChoicesInOrder(ViewOf(block), block.number, seed);
    rightLabels.push_back(RightLabels(choices));
    questions += Question(block, choices, key);
  }
  std::string title = TextToHtml(FileName(source)) + (key ? " 解答" : " 問題用紙");
  std::string html = "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                     "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n";
  html += Header(FileName(source), set.blocks.size(), seed, key);
  if (key) html += KeyTable(rightLabels);
  return html + questions + "</body>\n</html>\n";
}

void WarnOfMissingPictures(const std::string& path, const QuestionSet& set) {
  for (const QuestionBlock& block : set.blocks) {
    if (block.picture && PictureFileBytes(block.pictureName).empty()) {
      std::fprintf(stderr, "%s:%d: warning: 問題 %d: 画像名 %s はクイズの画像にないので、図のない問題として書き出します。\n",
                   path.c_str(), block.line, block.number, cp932::ToUtf8(block.pictureName).c_str());
    }
  }
}

}  // namespace

int RunSheet(const Arguments& given) {
  Arguments args = given;
  auto keyOption = std::find(args.begin(), args.end(), "--key");
  bool key = keyOption != args.end();
  if (key) args.erase(keyOption);
  ReorderOptions o;
  if (!ParseReorderOptions(args, false, &o) || o.operands.size() != 2) return kUsageError;
  const std::string& in = o.operands[0];
  const std::string& out = o.operands[1];
  if (RefusesInputAsOutput(in, out, "問題ファイル")) return VERDICT_UNREADABLE;
  QuestionSet set;
  if (int verdict = ReadCheckedQuestionSet(in, &set)) return verdict;
  WarnOfMissingPictures(in, set);
  return WriteOutputFile(out, SheetHtml(set, in, o.seeded ? o.seed : kDefaultSeed, key));
}
