// import-xlsx: an Excel workbook (.xlsx) made into a question file: its
// first sheet, in the sheet layout of sheetlayout.h, as import-csv reads a
// sheet saved as CSV. The zip is read through its directory and each part
// parsed as it is inflated (zipentries.h, xmlstream.h): the shared strings
// are kept in a bounded table, and the sheet's rows are handed on one at a
// time, so that what is held stays small whatever the workbook's size. A
// cell's string, number or truth value is taken as Excel shows it. Every
// problem is told by its cell ("C3"), and then no file is written.
#include "tools/vantorel-questions/celltext.h"
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/imports.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/sharedstrings.h"
#include "tools/vantorel-questions/sheetlayout.h"
#include "tools/vantorel-questions/workbookparts.h"
#include "tools/vantorel-questions/xmlstream.h"
#include "tools/vantorel-questions/zipentries.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Where a sheet row's cells are: "book.xlsx:C3", and "C 列" in a sentence.
class XlsxPlaces : public SheetPlaces {
 public:
  XlsxPlaces(const std::string& path, int row) : path_(path), row_(row) {}
  std::string Place(int column, int) const override {
    return path_ + ":" + ColumnName(column) + std::to_string(row_);
  }
  std::string Name(int column) const override { return ColumnName(column) + " 列"; }

 private:
  const std::string& path_;
  int row_;
};

// The sheet's rows (<sheetData>: <row>s of <c> cells), each handed to the
// sheet layout when it ends. A cell's value is in <v> (a number, a truth
// value, a shared string's number, a formula's result) or, for an inline
// string, in the <t>s of <is>.
class SheetRows : public XmlHandler {
 public:
  SheetRows(const std::string& path, const SharedStrings& strings, SheetQuestions* sheet)
      : path_(path), strings_(strings), sheet_(sheet) {}

  void Start(const char* name, const char** attributes) override {
    if (!failure.empty()) return;
    if (std::strcmp(name, "row") == 0) {
      StartRow(XmlAttribute(attributes, "r"));
    } else if (std::strcmp(name, "c") == 0 && inRow_) {
      StartCell(XmlAttribute(attributes, "r"), XmlAttribute(attributes, "t"));
    } else if (inCell_ && std::strcmp(name, "v") == 0) {
      inValue_ = true;
    } else if (inCell_ && std::strcmp(name, "is") == 0) {
      inInline_ = true;
    } else if (inInline_ && std::strcmp(name, "rPh") == 0) {
      ++inPhonetic_;
    } else if (inInline_ && inPhonetic_ == 0 && std::strcmp(name, "t") == 0) {
      inText_ = true;
    }
  }

  void End(const char* name) override {
    if (!failure.empty()) return;
    if (std::strcmp(name, "v") == 0) {
      inValue_ = false;
    } else if (std::strcmp(name, "t") == 0) {
      inText_ = false;
    } else if (std::strcmp(name, "rPh") == 0 && inPhonetic_ > 0) {
      --inPhonetic_;
    } else if (std::strcmp(name, "is") == 0) {
      inInline_ = false;
    } else if (std::strcmp(name, "c") == 0 && inCell_) {
      EndCell();
    } else if (std::strcmp(name, "row") == 0 && inRow_) {
      inRow_ = false;
      sheet_->Row(row_, rowNumber_ == 1, XlsxPlaces(path_, rowNumber_));
    }
  }

  void Text(const char* text, size_t size) override {
    if (inValue_ || inText_) value_.Append(text, size);
  }

  XmlStream* stream = nullptr;

 private:
  // A row's number is its r, or the one after the last row's.
  void StartRow(const char* r) {
    int number = rowNumber_ + 1;
    if (r != nullptr) {
      int column;
      if (!ReadCellReference(std::string("A") + r, &column, &number)) {
        return Fail(path_ + ": error: " + "行番号「" + r + "」が読めません。");
      }
    }
    if (number > kSheetRows) return Fail(path_ + ": error: " + std::to_string(kSheetRows) + " 行目より後に行があります。");
    rowNumber_ = number;
    row_ = SheetRow();
    column_ = -1;
    inRow_ = true;
    // A row inside a cell (no writer makes one) ends the cell unread.
    inCell_ = inValue_ = inInline_ = inText_ = false;
    inPhonetic_ = 0;
  }

  // A cell's column is its reference's, or the one after the last cell's.
  void StartCell(const char* r, const char* type) {
    int column = column_ + 1, row;
    if (r != nullptr && !ReadCellReference(r, &column, &row)) {
      return Fail(path_ + ":" + ColumnName(column_ + 1) + std::to_string(rowNumber_) + ": error: セル参照「" + r +
                  "」が読めません。");
    }
    if (column >= kSheetColumns) {
      return Fail(path_ + ": error: " + std::to_string(rowNumber_) + " 行目に XFD 列より右のセルがあります。");
    }
    column_ = column;
    type_ = type == nullptr ? "n" : type;
    value_.Take();
    inCell_ = true;
  }

  void EndCell() {
    inCell_ = inValue_ = inInline_ = inText_ = false;
    inPhonetic_ = 0;
    SheetCell cell = value_.Take();
    std::string place = path_ + ":" + ColumnName(column_) + std::to_string(rowNumber_);
    if (type_ == "s") {
      size_t index = 0;
      bool number = !cell.text.empty() && cell.text.size() <= 9;
      for (char c : cell.text) {
        number = number && c >= '0' && c <= '9';
        index = index * 10 + static_cast<size_t>(c - '0');
      }
      if (!number) return Fail(place + ": error: 共有文字列の番号「" + cell.text + "」が読めません。");
      if (index >= strings_.count()) {
        return Fail(place + ": error: 共有文字列の " + std::to_string(index) + " 番がありません (共有文字列は " +
                    std::to_string(strings_.count()) + " 個です)。");
      }
      cell = strings_.At(index);
    } else if (type_ == "b") {
      cell.text = cell.text == "1" ? "TRUE" : cell.text == "0" ? "FALSE" : cell.text;
      cell.size = cell.text.size();
    } else if (type_ == "n") {
      if (cell.size <= kSheetCellBytes) cell.text = NumberText(cell.text);
      cell.size = cell.text.size();
    }
    if (column_ < SHEET_COLUMNS) {
      row_.cells[column_] = cell;
    } else if (cell.size > 0 && row_.moreText.empty()) {
      row_.moreText = place;
    }
  }

  void Fail(const std::string& said) {
    failure = said;
    stream->Stop("");
  }

 public:
  std::string failure;  // an error said in full, or ""

 private:
  const std::string& path_;
  const SharedStrings& strings_;
  SheetQuestions* sheet_;
  int rowNumber_ = 0;
  int column_ = -1;
  SheetRow row_;
  std::string type_;
  CellText value_;
  bool inRow_ = false, inCell_ = false, inValue_ = false, inInline_ = false, inText_ = false;
  int inPhonetic_ = 0;
};

int Refuse(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "%s: error: %s\n", path.c_str(), why.c_str());
  return VERDICT_BOX;
}

}  // namespace

int ReadXlsxQuestionsInPieces(ChunkSource* in, const std::string& path, const std::string& out,
                              std::vector<QuestionBlock>* blocks, size_t piece) {
  ZipEntries zip(in);
  WorkbookParts parts;
  std::string why;
  if (!zip.Open() || !FindWorkbookParts(&zip, piece, &parts, &why)) {
    if (zip.unreadable() || in->failed()) return CannotRead(path);
    return Refuse(path, why.empty() ? zip.why() : why);
  }
  SharedStrings strings;
  if (!parts.sharedStrings.empty()) {
    XmlStream stream(&strings);
    strings.Parse(&stream);
    if (!ReadXmlPart(&zip, parts.sharedStrings, kMostLargePartBytes, piece, &stream, &why)) {
      if (zip.unreadable()) return CannotRead(path);
      return Refuse(path, why);
    }
  }
  SheetQuestions sheet;
  SheetRows rows(path, strings, &sheet);
  XmlStream stream(&rows);
  rows.stream = &stream;
  if (!ReadXmlPart(&zip, parts.sheet, kMostLargePartBytes, piece, &stream, &why)) {
    if (zip.unreadable()) return CannotRead(path);
    return Refuse(path, why);
  }
  if (!rows.failure.empty()) {
    std::fprintf(stderr, "%s\n", rows.failure.c_str());
    return VERDICT_BOX;
  }
  return sheet.End(path + ":A1", out, blocks);
}

int ReadXlsxQuestions(ChunkSource* in, const std::string& path, const std::string& out,
                      std::vector<QuestionBlock>* blocks) {
  return ReadXlsxQuestionsInPieces(in, path, out, blocks, 65536);
}

int RunImportXlsx(const Arguments& args) { return RunImport(args, ReadXlsxQuestions); }
