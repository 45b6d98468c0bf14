// Reading CSV as RFC 4180 defines it, and as spreadsheets write it: fields
// separated by commas, records by CR LF (or LF, or CR), a field in double
// quotes may hold commas, line breaks and doubled quotes. The bytes come in
// chunks and a record is handed on as soon as it ends, with at most a set
// number of cells and bytes a cell kept, so that memory stays bounded
// whatever the file holds. The bytes that make the structure are ASCII, so
// UTF-8 and CP932 are read alike.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct CsvCell {
  std::string text;  // line breaks inside a quoted field read as LF; cut after the reader's limit
  int line;          // the file line where the cell starts, from 1
  size_t size = 0;   // the cell's length in bytes, as read (more than text's when cut)
};

struct CsvRecord {
  std::vector<CsvCell> cells;  // the first cells, up to the reader's limit
  int moreTextLine = 0;        // the line of the first cell past them that is not empty, or 0
};

class CsvReader {
 public:
  // Keeps `cells` cells of a record and `cellBytes` bytes of a cell.
  CsvReader(size_t cells, size_t cellBytes) : keptCells_(cells), keptBytes_(cellBytes) {}

  // Reads the next bytes of the file. Returns false at a quote that is never
  // closed or text after a closing quote (error(), errorLine()); then
  // nothing more is read.
  bool Feed(const std::string& bytes, std::vector<CsvRecord>* records);
  // The end of the file: the last record, if it has no line end.
  bool Finish(std::vector<CsvRecord>* records);

  const std::string& error() const { return error_; }
  int errorLine() const { return errorLine_; }

 private:
  enum State { CELL_START, UNQUOTED, QUOTED, QUOTE_IN_QUOTED, AFTER_CR, AFTER_CR_IN_QUOTED };
  void Put(char c);
  void EndCell();
  void EndRecord(std::vector<CsvRecord>* records);
  // A comma ends the cell, a line end the record: true when c was one.
  bool Separator(char c, std::vector<CsvRecord>* records);
  bool Fail(const char* why);

  size_t keptCells_, keptBytes_;
  State state_ = CELL_START;
  int line_ = 1;
  CsvRecord record_;
  CsvCell cell_{"", 1};
  size_t cellCount_ = 0;  // cells of the record so far, kept or not
  bool inRecord_ = false;
  std::string error_;
  int errorLine_ = 0;
};
