// The sheet layout that import-csv and import-xlsx read alike: one row a
// question, in five columns (A the question text, B the picture's name or
// nothing, C the correct choices and D the incorrect ones, one choice a line
// within the cell, and E, which may be left empty, the explanation, a
// paragraph a line, kept as the question's notes); a first row whose A cell
// reads 問題文 (or question) is the
// heading, and empty rows are passed over. Each reader hands its rows over as
// it reads them and says where a cell is, in its own terms (a file line, a
// cell reference); the rows are made into question blocks here, and every
// problem is told at its cell.
#pragma once

#include "tools/vantorel-questions/questionset.h"

#include <cstddef>
#include <string>
#include <vector>

enum SheetColumn { COLUMN_TEXT, COLUMN_PICTURE, COLUMN_CORRECT, COLUMN_INCORRECT, COLUMN_FEEDBACK, SHEET_COLUMNS };

// The most of a cell that is kept: far more than a question text or ten
// choices take in UTF-8, little enough that no sheet makes the tool hold much.
const size_t kSheetCellBytes = 16384;

struct SheetCell {
  std::string text;  // UTF-8, a line break as LF, at most kSheetCellBytes of it
  size_t size = 0;   // the cell's length in bytes, as read (more than text's when cut)
};

struct SheetRow {
  SheetCell cells[SHEET_COLUMNS];
  std::string moreText;  // the place of its first cell past column E with text, or ""
};

// Where a reader found the row it hands over, for the diagnostics.
class SheetPlaces {
 public:
  virtual ~SheetPlaces() = default;
  // "FILE:PLACE" for line `line` (from 0) of the row's cell in `column`:
  // "in.csv:12", "book.xlsx:C3".
  virtual std::string Place(int column, int line) const = 0;
  // The cell as a sentence names it, before its column's name: "3 行目 C 列", "C 列".
  virtual std::string Name(int column) const = 0;
};

class SheetQuestions {
 public:
  // The sheet's next row; first: it is the sheet's first row, which may be
  // the heading. `places` says where its cells are.
  void Row(const SheetRow& row, bool first, const SheetPlaces& places);
  // The end of the sheet: the warning of columns past E (at the first
  // question row that has text there), an error when
  // there is no question or more than the quiz asks (the sheet's start at
  // `start`: "in.csv:1", "book.xlsx:A1"). Returns 0 with the blocks in
  // *blocks, or the exit code after saying that `out` is not written.
  int End(const std::string& start, const std::string& out, std::vector<QuestionBlock>* blocks);

 private:
  void Error(const std::string& place, const SheetPlaces& places, int column, const std::string& text,
             bool warning = false);

  int errors_ = 0;
  std::string moreTextPlace_;  // told once
  int questions_ = 0;          // the sheet's question rows
  std::string firstUnasked_;   // the place of the row after the last the quiz would ask
  std::vector<QuestionBlock> blocks_;  // the first MAX_QUESTIONS of them
};
