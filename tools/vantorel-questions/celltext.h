// A workbook cell's text as a sheet reads it: strings with the escapes a
// workbook writes for characters XML cannot hold (_x000D_ for a CR, _x005F_
// for the _ of one), a line break as LF, at most a sheet cell's bytes kept;
// numbers and truth values as Excel shows them; and cell references such as
// "C3".
#pragma once

#include "tools/vantorel-questions/sheetlayout.h"

#include <cstddef>
#include <string>

// A string's text, taken in the pieces the XML parser gives.
class CellText {
 public:
  void Append(const char* text, size_t size);
  // The text so far, its escape at the end (if cut) as it stands.
  SheetCell Take();
  bool empty() const { return cell_.size == 0 && pending_.empty(); }

 private:
  void Put(char c);
  void Decode(char c);
  SheetCell cell_;
  std::string pending_;  // the start of what may be an escape: "_x00"
  bool afterCr_ = false;
};

// The text of a number as the sheet stores it ("0.30000000000000004",
// "1e+20"), as Excel shows it: 15 significant digits ("0.3", "1E+20"). Text
// that is no number is given as it stands.
std::string NumberText(const std::string& stored);

// "A" for column 0 (A) ... "XFD" for 16383.
std::string ColumnName(int column);

// A cell reference "C3" (letters, then a row number, as a sheet writes it):
// true with *column from 0 and *row from 1; false when it is none.
bool ReadCellReference(const std::string& reference, int* column, int* row);

// A sheet's rows and columns: a reference past them is none.
const int kSheetRows = 1048576;
const int kSheetColumns = 16384;
