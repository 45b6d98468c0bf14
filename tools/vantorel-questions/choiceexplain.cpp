// Explaining choice lines: where the scan ended and what that leaves out.
#include "tools/vantorel-questions/explain.h"

#include "question/questionfile.h"
#include "tools/vantorel-questions/report.h"
#include "tools/vantorel-questions/sourcemap.h"

namespace {

// Explains in Japanese why a choice line's count differs from its header's, or which of its text
// would not be shown. ReadChoiceFacts scans the line again to learn where reading stopped, and
// both Explain functions work from those facts. The byte at the stop tells the cases apart: a
// comma is an empty field, and ordinary text after a full-length field is a cut.
const int kMaxText = CHOICE_TEXT_SIZE - 1;
const std::string kTenth = std::to_string(CHOICE_FIELDS) + " 番目の選択肢";
const std::string kNinthComma = std::to_string(CHOICE_FIELDS - 1) + " 番目のカンマ";

// The line's text from the scan's end up to its zero byte or LF.
std::string Rest(const ChoiceLineFacts& f) {
  std::string rest = f.line->strText + f.stop;
  size_t lf = rest.find('\n');
  return lf == std::string::npos ? rest : rest.substr(0, lf);
}

bool HoldsText(const std::string& rest) {
  for (char c : rest) {
    if (c != ',' && !IsBlankByte(c)) return true;
  }
  return false;
}

char ByteAtStop(const ChoiceLineFacts& f) { return f.line->strText[f.stop]; }

// column counts from 1 and stop from 0, so their sum is the file column: 1 + 4 is byte 5.
std::string Column(const ChoiceLineFacts& f) {
  return std::to_string(f.column + f.stop) + " バイト目";
}

// Full length alone is no cut, as the text may just fit; the next byte must be one that would not
// have ended it. In the last field a blank ends the text too.
bool LastTextWasCut(const ChoiceLineFacts& f) {
  char c = ByteAtStop(f);
  return f.found > 0 && static_cast<int>(f.texts.back().size()) == kMaxText && c != '\0' &&
         c != '\n' && c != ',' && !(f.found == CHOICE_FIELDS && IsBlankByte(c));
}

std::string Texts(const ChoiceLineFacts& f) {
  std::string shown;
  for (const std::string& text : f.texts) shown += Quote(text);
  return shown;
}

}  // namespace

// found comes from the caller but texts from this scan; the two must agree, because texts.back()
// is used on the strength of found.
ChoiceLineFacts ReadChoiceFacts(const BlockLine& line, int found, int promised,
                                const SourceMap& map) {
  ChoiceLineFacts f{&line, 1, found, promised, 0, false, {}};
  char strItem[CHOICE_FIELDS][CHOICE_TEXT_SIZE];
  int count = ScanChoiceLine(line.strText, strItem, &f.stop);
  if (const Piece* piece = map.PieceAt(line.line)) {
    f.column = piece->column;
    // In strText a zero byte from the file looks like the string's end; only the piece's own
    // length tells them apart.
    f.atZeroByte = f.stop < static_cast<int>(piece->bytes.size()) && piece->bytes[f.stop] == '\0';
  }
  for (int i = 0; i < count; i++) f.texts.push_back(strItem[i]);
  return f;
}

std::string ExplainChoiceCount(const ChoiceLineFacts& f, const char* what) {
  std::string s = std::string(what) + "に選択肢が " + std::to_string(f.found) +
                  " 個ありますが、見出しでは " + std::to_string(f.promised) + " 個です。";
  // A missing line has no text to examine, so this returns before the other causes.
  if (f.line->missing) return s + "ファイルがここで終わっていて、この行がありません。";
  if (f.column > 1) {
    s += "この行は前の行の続きです: 1 行が " + std::to_string(LONGEST_WHOLE_LINE) +
         " バイトを超えると、" + std::to_string(f.column) +
         " バイト目から先が次の行として読まれます。";
  }
  const char* text = f.line->strText;
  // Tested before the stop byte, so that an empty line gets its own explanation.
  if (f.found == 0 && (text[0] == '\0' || text[0] == '\n')) {
    s += "行が空です。ブロックの中 (見出し行から最後の選択肢の行まで) に空行やコメントは置けません。";
  } else if (f.found < f.promised) {
    char c = ByteAtStop(f);
    // The comma goes first, then the cut; each later branch relies on the earlier ones having
    // failed.
    if (c == ',') {
      s += Column(f) + "で選択肢が空になっています (行頭のカンマか、続いた 2 つのカンマ)。読み込みはそこで終わります。";
    } else if (LastTextWasCut(f)) {
      s += std::to_string(f.found) + " 番目の選択肢が " + std::to_string(kMaxText) +
           " バイトを超えるので " + std::to_string(kMaxText) + " バイトで切られ、その後は読まれません。";
    } else if (f.atZeroByte) {
      s += Column(f) + "の 0 バイトで行が終わっています。";
    } else if (f.found == CHOICE_FIELDS - 1) {
      s += kNinthComma + "の後に" + kTenth + "がありません。";
    }
  } else if (f.found > f.promised) {
    s += "正解の選択肢と不正解の選択肢は別々の行に書きます。";
  }
  if (f.found > 0) s += "読めた選択肢: " + Texts(f);
  return s;
}

std::vector<std::string> ExplainLostChoiceText(const ChoiceLineFacts& f) {
  std::vector<std::string> lost;
  std::string rest = Rest(f);
  // Leftover commas and blanks alone lose nothing, so they are not reported.
  if (HoldsText(rest)) {
    char c = ByteAtStop(f);
    if (c == ',') {
      lost.push_back(Column(f) + "で選択肢が空になるため (続いた 2 つのカンマ)、その後の " +
                     Quote(rest) + " は表示されません。");
    } else if (LastTextWasCut(f)) {
      lost.push_back(std::to_string(f.found) + " 番目の選択肢が " + std::to_string(kMaxText) +
                     " バイトを超えるので、最初の " + std::to_string(kMaxText) +
                     " バイトだけが表示され、残りの " + Quote(rest) + " は表示されません。");
    } else {
      // With a comma and a cut ruled out, the text is taken to follow the blank that ended the
      // last field.
      lost.push_back(kTenth + "は空白で終わるため、その後の " + Quote(rest) +
                     " は表示されません。");
    }
  }
  // Independent of the test above, so one line can give two messages.
  if (f.found == CHOICE_FIELDS && f.texts.back().find(',') != std::string::npos) {
    lost.push_back(kTenth + " " + Quote(f.texts.back()) +
                   " はカンマを含めて 1 つの選択肢として表示されます (" + kNinthComma +
                   "の後はカンマで区切られません)。");
  }
  return lost;
}
