// The CSV reader: one pass over the text with a state per field. The two
// CSV libraries Debian has do not fit: fast-cpp-csv-parser reads a line at a
// time, so a quoted cell cannot hold the line breaks a question's choices are
// written with, and libcsv's LGPL would bind the one static Windows program.
#include "tools/vantorel-questions/csvreader.h"

namespace {

struct Reader {
  const std::string& text;
  size_t at = 0;
  int line = 1;

  bool AtEnd() const { return at >= text.size(); }
  char Peek() const { return text[at]; }

  // Steps over a line end (CR LF, LF or CR) if one stands at `at`.
  bool TakeLineEnd() {
    if (AtEnd()) return false;
    if (text[at] == '\r') {
      at += at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    } else if (text[at] == '\n') {
      ++at;
    } else {
      return false;
    }
    ++line;
    return true;
  }

  bool AtLineEnd() const { return !AtEnd() && (text[at] == '\r' || text[at] == '\n'); }

  bool Quoted(CsvCell* cell, std::string* error) {
    ++at;
    for (;;) {
      if (AtEnd()) {
        *error = "引用符「\"」が閉じられていません。";
        return false;
      }
      if (Peek() == '"') {
        ++at;
        if (!AtEnd() && Peek() == '"') {
          cell->text += '"';
          ++at;
          continue;
        }
        if (AtEnd() || Peek() == ',' || AtLineEnd()) return true;
        *error = "閉じた引用符「\"」の後に、カンマでも改行でもない文字があります。";
        return false;
      }
      if (AtLineEnd()) {
        TakeLineEnd();
        cell->text += '\n';
        continue;
      }
      cell->text += text[at++];
    }
  }

  void Unquoted(CsvCell* cell) {
    while (!AtEnd() && Peek() != ',' && !AtLineEnd()) cell->text += text[at++];
  }
};

}  // namespace

bool ReadCsv(const std::string& text, std::vector<CsvRecord>* records, std::string* error,
             int* errorLine) {
  Reader r{text};
  records->clear();
  while (!r.AtEnd()) {
    CsvRecord record;
    for (;;) {
      CsvCell cell{"", r.line};
      if (!r.AtEnd() && r.Peek() == '"') {
        if (!r.Quoted(&cell, error)) {
          *errorLine = cell.line;
          return false;
        }
      } else {
        r.Unquoted(&cell);
      }
      record.cells.push_back(cell);
      if (r.AtEnd() || r.TakeLineEnd()) break;
      ++r.at;  // the comma
    }
    records->push_back(record);
  }
  return true;
}
