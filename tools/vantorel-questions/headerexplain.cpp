// Explaining header lines: what the lookup read of them and where it stopped.
#include "tools/vantorel-questions/explain.h"

#include "question/questionfile.h"
#include "tools/vantorel-questions/report.h"

namespace {

// Indexed by how many numbers were read: entry [fields] is the one still missing, entry [fields -
// 1] the last one read.
const char* const kFieldNames[] = {"問題番号", "選択肢の数", "正解の数"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number stands at p (after blanks and a sign) that the reading
// still refused: one outside 32 bits.
bool NumberStandsAt(const std::string& line, size_t p) {
  while (p < line.size() && IsBlankByte(line[p])) ++p;
  if (p < line.size() && (line[p] == '+' || line[p] == '-')) ++p;
  return p < line.size() && IsDigit(line[p]);
}

// column is the number of the line's first byte: with column 1, a stop of 4 is told as byte 5.
std::string At(const std::string& line, int stop, int column) {
  return std::to_string(column + stop) + " バイト目は" + DescribeByte(line, stop) + "です";
}

std::string BlankHint(const std::string& line, int stop) {
  // stop may equal the line's length; the '\0' then matches no hint.
  char c = stop < static_cast<int>(line.size()) ? line[stop] : '\0';
  if (c == ' ' || c == '\t') return "数とカンマの間に空白は置けません (カンマの後なら置けます)。";
  // 0x81 0x43 is the full-width comma in CP932, so both bytes must be there.
  if (c == '\x81' && stop + 1 < static_cast<int>(line.size()) && line[stop + 1] == '\x43')
    return "区切りには半角のカンマ「,」を使います。";
  return "";
}

}  // namespace

HeaderFacts ReadHeaderFacts(const std::string& line) {
  // Zeroed so that a line that is not counted returns with fields and stop at 0.
  HeaderFacts h{};
  h.kind = line.empty() ? '\0' : line[0];
  h.counted = IsHeaderLine(line.c_str());
  if (!h.counted) return h;
  // Only the scan needs this buffer; the name is not handed on.
  char name[CHOICE_TEXT_SIZE];
  h.fields = ScanHeaderLine(line.c_str(), h.no, h.itemnum, h.correctnum, name, &h.stop);
  h.complete = IsCompleteHeader(line.c_str(), h.fields);
  return h;
}

std::string ExplainIncompleteHeader(const std::string& line, int column) {
  HeaderFacts h = ReadHeaderFacts(line);
  std::string what = "見出し行 " + Quote(line) + " は不完全です。";
  // All three numbers were read, so only the picture name can be missing.
  if (h.fields == 3) {
    if (h.stop < static_cast<int>(line.size()) && line[h.stop] == ',')
      return what + "正解の数の後のカンマに続く画像名がありません。";
    return what + "画像の問題 (「$」) では正解の数の後にカンマと画像名が必要ですが、" +
           At(line, h.stop, column) + "。" + BlankHint(line, h.stop);
  }
  const char* next = kFieldNames[h.fields];
  // A comma just before stop was accepted, so the number after it failed; otherwise the comma
  // itself is missing.
  if (h.stop > 0 && line[h.stop - 1] == ',') {
    if (NumberStandsAt(line, h.stop))
      return what + next + "が 32 ビットの整数に収まりません。";
    return what + "カンマの後に" + next + "が必要ですが、" + At(line, h.stop, column) + "。";
  }
  return what + kFieldNames[h.fields - 1] + "の後にはカンマ「,」と" + next + "が必要ですが、" +
         At(line, h.stop, column) + "。" + BlankHint(line, h.stop);
}

std::string ExplainCounts(int itemnum, int correctnum) {
  std::string what = "見出しは選択肢 " + std::to_string(itemnum) + " 個、うち正解 " +
                     std::to_string(correctnum) + " 個としていますが、";
  if (itemnum > MAX_CHOICES)
    return what + "選択肢は " + std::to_string(MAX_CHOICES) + " 個までです。";
  if (correctnum < 0) return what + "正解の数は 0 以上でなければなりません。";
  // Reached without a test of its own, so pass only counts already refused: 3 choices with 4
  // correct end here.
  return what + "正解の数が選択肢の数を超えています。";
}
