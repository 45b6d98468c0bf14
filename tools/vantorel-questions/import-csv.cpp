// import-csv: a spreadsheet saved as CSV made into a question file, in the
// sheet layout of sheetlayout.h (five columns: the question text, the
// picture, the correct and incorrect choices, the explanation kept as the
// question's notes). The file may be UTF-8, with or without a
// BOM, or CP932; it is read through twice in chunks, for its encoding and
// then a record at a time, so that what is held stays small whatever the
// file's size. Every problem is told by the file line and the row and
// column a spreadsheet shows, and then no file is written.
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/csvreader.h"
#include "tools/vantorel-questions/firstinvalid.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/imports.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/questionset.h"
#include "tools/vantorel-questions/report.h"
#include "tools/vantorel-questions/sheetlayout.h"

#include "question/questionfile.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kBom[] = "\xEF\xBB\xBF";

// Whether the file is UTF-8 (else CP932), read once through; false, said
// on stderr, when it is neither. A BOM makes it UTF-8; without one, the
// first bad byte is told for the encoding that reads further, the one it
// was most likely meant in.
bool Decode(ChunkSource* file, const std::string& path, bool* bom, bool* utf8) {
  FirstInvalid asUtf8 = FirstInvalid::Utf8();
  FirstInvalid asCp932 = FirstInvalid::Cp932();
  // The first three bytes tell the BOM, however the chunks cut them.
  std::string chunk, head;
  bool more = true;
  while (head.size() < 3 && (more = file->Next(&chunk))) head += chunk;
  *bom = head.compare(0, 3, kBom) == 0;
  if (*bom) head.erase(0, 3);
  for (chunk = head;;) {
    asUtf8.Feed(chunk, false);
    if (!*bom) asCp932.Feed(chunk, false);
    if ((asUtf8.found && (*bom || asCp932.found)) || !more || !file->Next(&chunk)) break;
  }
  asUtf8.Feed("", true);
  if (!*bom) asCp932.Feed("", true);
  *utf8 = !asUtf8.found;
  if (!asUtf8.found || (!*bom && !asCp932.found)) return true;
  std::string utf8Why = DescribeInvalidUtf8(asUtf8.piece, asUtf8.at, asUtf8.charsBefore);
  if (*bom) {
    std::fprintf(stderr, "%s:%d: error: %s BOM があるので UTF-8 として読みます。\n", path.c_str(), asUtf8.line,
                 utf8Why.c_str());
    return false;
  }
  bool utf8Further = asUtf8.offset >= asCp932.offset;
  std::string why;
  if (utf8Further) {
    why = "UTF-8 としては " + utf8Why;
  } else {
    char byte[16];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(asCp932.piece[asCp932.at]));
    why = std::string("CP932 としてはバイト ") + byte + " が文字になりません。";
  }
  std::fprintf(stderr, "%s:%d: error: UTF-8 でも CP932 (Shift_JIS) でもない文字があります。%s\n", path.c_str(),
               utf8Further ? asUtf8.line : asCp932.line, why.c_str());
  return false;
}

// Where a record's cells are: the file line each starts at (a cell the
// record lacks is told at the first cell's line) and the sheet's row.
class CsvPlaces : public SheetPlaces {
 public:
  CsvPlaces(const std::string& path, const CsvRecord& record, int row) : path_(path), record_(record), row_(row) {}
  std::string Place(int column, int line) const override {
    const CsvCell& cell = static_cast<size_t>(column) < record_.cells.size() ? record_.cells[column] : record_.cells[0];
    return path_ + ":" + std::to_string(cell.line + line);
  }
  std::string Name(int column) const override {
    return std::to_string(row_) + " 行目 " + static_cast<char>('A' + column) + " 列";
  }

 private:
  const std::string& path_;
  const CsvRecord& record_;
  int row_;
};

SheetRow RowOf(const CsvRecord& record, const std::string& path) {
  SheetRow row;
  for (size_t column = 0; column < record.cells.size() && column < SHEET_COLUMNS; column++) {
    row.cells[column].text = record.cells[column].text;
    row.cells[column].size = record.cells[column].size;
  }
  if (record.moreTextLine > 0) row.moreText = path + ":" + std::to_string(record.moreTextLine);
  return row;
}

}  // namespace

int ReadCsvQuestions(ChunkSource* in, const std::string& path, const std::string& out,
                     std::vector<QuestionBlock>* blocks) {
  ChunkSource& file = *in;
  bool bom = false, utf8 = true;
  bool decoded = Decode(&file, path, &bom, &utf8);
  if (file.failed()) return CannotRead(path);
  if (!decoded) return VERDICT_BOX;

  // Read again, a record at a time: only the questions the quiz can ask are kept.
  file.Rewind();
  SheetQuestions sheet;
  CsvReader reader(SHEET_COLUMNS, kSheetCellBytes);
  std::vector<CsvRecord> records;
  std::string chunk;
  int row = 0;
  bool read = true;
  size_t bomLeft = bom ? 3 : 0;  // of the BOM's bytes, which the chunks may cut
  for (bool more = true; more && read;) {
    more = file.Next(&chunk);
    size_t skipped = std::min(bomLeft, chunk.size());
    chunk.erase(0, skipped);
    bomLeft -= skipped;
    read = more ? reader.Feed(chunk, &records) : reader.Finish(&records);
    for (CsvRecord& record : records) {
      ++row;
      if (!utf8) {
        for (CsvCell& cell : record.cells) cell.text = cp932::ToUtf8(cell.text);
      }
      sheet.Row(RowOf(record, path), row == 1, CsvPlaces(path, record, row));
    }
    records.clear();
  }
  if (file.failed()) return CannotRead(path);
  if (!read) {
    std::fprintf(stderr, "%s:%d: error: %s\n", path.c_str(), reader.errorLine(), reader.error().c_str());
    return VERDICT_BOX;
  }
  return sheet.End(path + ":1", out, blocks);
}

int RunImportCsv(const Arguments& args) { return RunImport(args, ReadCsvQuestions); }
