// Cells' texts and references (celltext.h).
#include "tools/vantorel-questions/celltext.h"

#include <charconv>
#include <cstdint>

namespace {

// Turns what a workbook stores for a cell into the text a sheet uses. Append feeds Decode byte by
// byte; Decode holds back a possible escape in pending_ and hands settled bytes to Put, which
// joins line breaks and cuts long text. This state lives in the object, so an escape or a CR LF
// split between two Append calls is still read as one. Take must end each cell, since it flushes
// and resets that state.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Utf8Of(uint32_t code) {
  std::string s;
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (code >> 12));
    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
  return s;
}

}  // namespace

void CellText::Put(char c) {
  // A CR, alone or before an LF, is a line break as Excel's Alt+Enter's LF.
  bool lfAfterCr = c == '\n' && afterCr_;
  afterCr_ = c == '\r';
  if (lfAfterCr) return;
  if (c == '\r') c = '\n';
  // size also counts the bytes that are dropped, so a cut cell has a size above its text's length.
  if (cell_.size++ < kSheetCellBytes) cell_.text += c;
}

// An escape is "_x" and four hexadecimal digits and "_", for one UTF-16
// code unit; a lone surrogate is kept as written.
void CellText::Decode(char c) {
  if (pending_.empty()) {
    if (c == '_') {
      pending_ = c;
    } else {
      Put(c);
    }
    return;
  }
  pending_ += c;
  size_t n = pending_.size();
  // The second byte must be 'x', the third to sixth hexadecimal digits, the seventh '_'.
  bool fits = n == 2 ? c == 'x' : n <= 6 ? HexDigit(c) >= 0 : c == '_';
  if (!fits) {
    // The first byte was no escape's start; the rest may begin one.
    std::string rest = pending_.substr(1);
    Put(pending_[0]);
    pending_.clear();
    // In "_x00_x000D_" the second '_' fails as a digit; decoding the rest again lets it start the
    // real escape.
    for (char r : rest) Decode(r);
    return;
  }
  if (n < 7) return;
  uint32_t code = 0;
  for (size_t i = 2; i < 6; i++) code = code * 16 + static_cast<uint32_t>(HexDigit(pending_[i]));
  std::string out = code >= 0xD800 && code <= 0xDFFF ? pending_ : Utf8Of(code);
  pending_.clear();
  // Decoded bytes go to Put, not Decode, so "_x005F_x000D_" gives the text "_x000D_" and not a
  // line break.
  for (char o : out) Put(o);
}

void CellText::Append(const char* text, size_t size) {
  for (size_t i = 0; i < size; i++) Decode(text[i]);
}

SheetCell CellText::Take() {
  for (char c : pending_) Put(c);
  pending_.clear();
  afterCr_ = false;
  SheetCell cell = cell_;
  cell_ = SheetCell();
  return cell;
}

std::string NumberText(const std::string& stored) {
  double value;
  const char* end = stored.data() + stored.size();
  auto read = std::from_chars(stored.data(), end, value);
  if (read.ec != std::errc() || read.ptr != end) return stored;
  char text[64];
  auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  if (written.ec != std::errc()) return stored;
  std::string shown(text, written.ptr);
  for (char& c : shown) {
    if (c == 'e') c = 'E';
  }
  return shown;
}

std::string ColumnName(int column) {
  std::string name;
  // Letters are digits 1 to 26 with no zero, hence n - 1: column 27 starts as n = 28, gives 'B',
  // then n = 1 gives 'A', so "AB".
  for (int n = column + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

bool ReadCellReference(const std::string& reference, int* column, int* row) {
  size_t i = 0;
  long c = 0;
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; i++) {
    c = c * 26 + (reference[i] - 'A' + 1);
    // Checked at each letter, so a long run of letters cannot overflow c; the row below is bounded
    // alike.
    if (c > kSheetColumns) return false;
  }
  // Refusing a leading '0' rules out row 0 as well as "C03".
  if (i == 0 || i == reference.size() || reference[i] == '0') return false;
  long r = 0;
  for (; i < reference.size(); i++) {
    if (reference[i] < '0' || reference[i] > '9') return false;
    r = r * 10 + (reference[i] - '0');
    if (r > kSheetRows) return false;
  }
  *column = static_cast<int>(c - 1);
  *row = static_cast<int>(r);
  return true;
}
