// Reading CSV as RFC 4180 defines it, and as spreadsheets write it: fields
// separated by commas, records by CR LF (or LF, or CR), a field in double
// quotes may hold commas, line breaks and doubled quotes.
#pragma once

#include <string>
#include <vector>

struct CsvCell {
  std::string text;  // line breaks inside a quoted field read as LF
  int line;          // the file line where the cell starts, from 1
};

struct CsvRecord {
  std::vector<CsvCell> cells;
};

// Splits text into records. false, with *error and *errorLine, at a quote
// that is never closed or text after a closing quote.
bool ReadCsv(const std::string& text, std::vector<CsvRecord>* records, std::string* error,
             int* errorLine);
