// The importers' test of a question against the question file's format, with
// a reason for every field it cannot hold.
#include "tools/vantorel-questions/formatlimits.h"

#include "question/loadquestion.h"
#include "question/messages.h"
#include "resources/picture_list.h"
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/pictures.h"
#include "tools/vantorel-questions/questionbox.h"
#include "tools/vantorel-questions/report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The blanks at which the tenth text of a choice line ends.
bool HasBlank(const std::string& s) { return std::any_of(s.begin(), s.end(), IsBlankByte); }

// A line beginning with '#' or '$' is counted as a question and looked up as a header.
bool BeginsLikeHeader(const std::string& s) { return IsHeaderLine(s.c_str()); }

struct Maker {
  std::vector<FieldProblem> problems;

  void Problem(QuestionField field, int choice, const std::string& text) {
    problems.push_back({field, choice, text});
  }

  // UTF-8 to CP932, with a problem for each character CP932 lacks and for
  // the bytes that would end a line or the file's text.
  std::string Convert(const std::string& utf8, QuestionField field, int choice) {
    std::vector<size_t> failures;
    std::string cp932 = cp932::FromUtf8(utf8, &failures);
    for (size_t at : failures) {
      if (cp932::FindInvalidUtf8(utf8.substr(at, cp932::Utf8CharLength(utf8, at))) == 0) {
        Problem(field, choice, DescribeInvalidUtf8(utf8, at));
        continue;
      }
      char code[32];
      std::snprintf(code, sizeof code, "(U+%04lX)", cp932::Utf8CodePoint(utf8, at));
      Problem(field, choice, "「" + utf8.substr(at, cp932::Utf8CharLength(utf8, at)) + "」" + code +
                                 " は CP932 にない文字です。");
    }
    if (utf8.find_first_of("\r\n") != std::string::npos)
      Problem(field, choice, "改行があります。問題文も選択肢も 1 行で書きます。");
    for (char c : {'\0', static_cast<char>(END_OF_TEXT)}) {
      if (utf8.find(c) == std::string::npos) continue;
      char what[64];
      std::snprintf(what, sizeof what, "制御文字 0x%02X は書けません。", static_cast<unsigned>(c));
      Problem(field, choice, what);
    }
    return cp932;
  }

  std::string Text(const std::string& utf8, int number) {
    std::string text = EscapeAmpersands(Convert(utf8, FIELD_TEXT, -1));
    if (BeginsLikeHeader(text))
      Problem(FIELD_TEXT, -1, "問題文が「" + text.substr(0, 1) +
                                  "」で始まっています。行頭の「#」「$」は問題の見出しと読まれます。");
    char numberLine[64];
    std::snprintf(numberLine, sizeof numberLine, FMT_QUESTION_BOX, number, "");
    size_t room = QUESTION_BOX_TEXT - std::strlen(numberLine);
    if (text.size() > room)
      Problem(FIELD_TEXT, -1, "問題文が " + std::to_string(text.size()) + " バイトあり、問題欄には " +
                                  std::to_string(room) + " バイトまでしか表示されません。");
    return text;
  }

  // A note's text in CP932 on one line: the quiz never shows it, so what it
  // cannot hold is mended, with a warning, rather than refused. A line
  // break or a control byte (0x1A would end the file's text) becomes a
  // blank, a character CP932 lacks 〓, as Japanese typesetting marks one.
  std::string Note(const std::string& utf8, const char* what) {
    std::string plain = utf8;
    for (char& c : plain) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\t') c = ' ';
    }
    std::vector<size_t> failures;
    std::string cp932 = cp932::FromUtf8(plain, &failures);
    if (failures.empty()) return cp932;
    std::string lacking;
    for (size_t at : failures) lacking += "「" + plain.substr(at, cp932::Utf8CharLength(plain, at)) + "」";
    problems.push_back({FIELD_NOTES, -1, std::string(what) + "の " + lacking +
                                             " は CP932 にない文字なので、「〓」にします。", true});
    std::string mended;
    size_t from = 0;
    for (size_t at : failures) {
      mended += plain.substr(from, at - from) + "\xE3\x80\x93";
      from = at + cp932::Utf8CharLength(plain, at);
    }
    return cp932::FromUtf8(mended + plain.substr(from), nullptr);
  }

  std::vector<std::string> Notes(const std::vector<std::string>& utf8, const char* what) {
    std::vector<std::string> texts;
    for (const std::string& t : utf8) {
      std::string c = Note(t, what);
      if (!c.empty()) texts.push_back(c);
    }
    return texts;
  }

  std::string Picture(const std::string& name) {
    if (name.empty()) return "";
    if (const PictureListEntry* entry = FindPicture(name)) return entry->name;
    std::string nearest;
    for (const std::string& n : NearestPictures(name)) nearest += (nearest.empty() ? "" : "、") + n;
    Problem(FIELD_PICTURE, -1, "画像名「" + name + "」はクイズの画像にありません。近い名前: " + nearest);
    return "";
  }

  std::vector<std::string> Choices(const std::vector<std::string>& utf8, QuestionField field) {
    std::vector<std::string> choices;
    // The tenth text of a line reads on over commas up to a blank, so one
    // choice of ten with commas and no blank can stand last.
    int commaLast = -1;
    if (utf8.size() == CHOICE_FIELDS) {
      for (size_t i = 0; i < utf8.size(); i++) {
        if (utf8[i].find(',') == std::string::npos) continue;
        bool fits = commaLast == -1 && !HasBlank(utf8[i]);
        commaLast = fits ? static_cast<int>(i) : -2;
      }
    }
    for (size_t i = 0; i < utf8.size(); i++) {
      int index = static_cast<int>(i);
      std::string c = Convert(utf8[i], field, index);
      if (c.empty()) Problem(field, index, "空の選択肢は書けません。");
      if (c.find(',') != std::string::npos && index != commaLast)
        Problem(field, index, "選択肢に半角のカンマ「,」があります。カンマは選択肢の区切りなので、"
                              "全角の「，」か「、」にしてください。");
      if (c.size() > CHOICE_TEXT_SIZE - 1)
        Problem(field, index, "選択肢が " + std::to_string(c.size()) + " バイトあり、" +
                                  std::to_string(CHOICE_TEXT_SIZE - 1) +
                                  " バイト (全角 50 文字) を超えています。");
      choices.push_back(c);
    }
    if (commaLast >= 0) std::rotate(choices.begin() + commaLast, choices.begin() + commaLast + 1, choices.end());
    Arrange(&choices, field);
    return choices;
  }

  // The quiz shuffles the choices, so their order within a line is free:
  // one that does not begin with '#' or '$' goes first, and on a line of
  // ten one without a blank goes last.
  void Arrange(std::vector<std::string>* choices, QuestionField field) {
    std::vector<std::string>& c = *choices;
    if (c.empty()) return;
    const char* which = field == FIELD_CORRECT ? "正解" : "不正解";
    if (c.size() == CHOICE_FIELDS && HasBlank(c.back())) {
      auto plain = std::find_if(c.begin(), c.end(), [](const std::string& s) { return !HasBlank(s); });
      if (plain == c.end()) {
        Problem(field, -1, std::string(which) + "の選択肢が 10 個あり、どれも空白を含みます。10 個の行の最後の選択肢は空白で終わってしまうので、どれか 1 つは空白のないものにしてください。");
      } else {
        std::rotate(plain, plain + 1, c.end());
      }
    }
    size_t last = c.size() == CHOICE_FIELDS ? c.size() - 1 : c.size();
    auto first = std::find_if(c.begin(), c.begin() + last,
                              [](const std::string& s) { return !BeginsLikeHeader(s); });
    if (first == c.begin() + last) {
      if (BeginsLikeHeader(c[0]))
        Problem(field, -1, std::string(which) + "の選択肢の行がどれも「#」か「$」で始まってしまいます。行頭の「#」「$」は問題の見出しと読まれます。");
    } else {
      std::rotate(c.begin(), first, first + 1);
    }
  }
};

}  // namespace

std::vector<FieldProblem> MakeBlock(const ForeignQuestion& q, int number, QuestionBlock* block) {
  Maker m;
  *block = QuestionBlock();
  block->number = number;
  block->text = m.Text(q.text, number);
  block->pictureName = m.Picture(q.picture);
  block->picture = !block->pictureName.empty();
  block->correct = m.Choices(q.correct, FIELD_CORRECT);
  block->incorrect = m.Choices(q.incorrect, FIELD_INCORRECT);
  block->notes.name = m.Note(q.name, "名前");
  block->notes.feedback = m.Notes(q.feedback, "解説");
  block->notes.hints = m.Notes(q.hints, "ヒント");
  size_t choices = q.correct.size() + q.incorrect.size();
  if (choices > MAX_CHOICES)
    m.Problem(FIELD_CHOICES, -1, "選択肢が " + std::to_string(choices) + " 個あります。1 問に " +
                                     std::to_string(MAX_CHOICES) + " 個までです。");
  return m.problems;
}
