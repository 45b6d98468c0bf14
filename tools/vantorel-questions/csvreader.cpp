// The CSV reader: a state per byte, fed chunk by chunk. The two CSV libraries
// Debian has do not fit: fast-cpp-csv-parser reads a line at a time, so a
// quoted cell cannot hold the line breaks a question's choices are written
// with, and libcsv's LGPL would bind the one static Windows program.
#include "tools/vantorel-questions/csvreader.h"

void CsvReader::Put(char c) {
  if (cell_.size++ < keptBytes_) cell_.text += c;
}

void CsvReader::EndCell() {
  if (cellCount_ < keptCells_) {
    record_.cells.push_back(cell_);
  } else if (cell_.size > 0 && record_.moreTextLine == 0) {
    record_.moreTextLine = cell_.line;
  }
  ++cellCount_;
  cell_ = CsvCell{"", line_};
}

void CsvReader::EndRecord(std::vector<CsvRecord>* records) {
  EndCell();
  records->push_back(record_);
  record_ = CsvRecord();
  cellCount_ = 0;
  inRecord_ = false;
}

bool CsvReader::Separator(char c, std::vector<CsvRecord>* records) {
  if (c == ',') {
    EndCell();
    state_ = CELL_START;
    return true;
  }
  if (c != '\r' && c != '\n') return false;
  EndRecord(records);
  ++line_;
  state_ = c == '\r' ? AFTER_CR : CELL_START;
  return true;
}

bool CsvReader::Fail(const char* why) {
  error_ = why;
  errorLine_ = cell_.line;
  return false;
}

bool CsvReader::Feed(const std::string& bytes, std::vector<CsvRecord>* records) {
  if (!error_.empty()) return false;
  for (size_t i = 0; i < bytes.size(); i++) {
    char c = bytes[i];
    switch (state_) {
      case AFTER_CR:  // a record ended at CR; an LF right after it belongs to that end
        state_ = CELL_START;
        if (c == '\n') continue;
        [[fallthrough]];
      case CELL_START:
        if (!inRecord_) {
          inRecord_ = true;
          cell_ = CsvCell{"", line_};
        }
        if (c == '"') {
          state_ = QUOTED;
          continue;
        }
        state_ = UNQUOTED;
        [[fallthrough]];
      case UNQUOTED:
        if (!Separator(c, records)) Put(c);
        continue;
      case AFTER_CR_IN_QUOTED:
        state_ = QUOTED;
        if (c == '\n') continue;
        [[fallthrough]];
      case QUOTED:
        if (c == '"') {
          state_ = QUOTE_IN_QUOTED;
        } else if (c == '\r' || c == '\n') {
          Put('\n');
          ++line_;
          if (c == '\r') state_ = AFTER_CR_IN_QUOTED;
        } else {
          Put(c);
        }
        continue;
      case QUOTE_IN_QUOTED:
        if (c == '"') {
          Put('"');
          state_ = QUOTED;
        } else if (!Separator(c, records)) {
          return Fail("閉じた引用符「\"」の後に、カンマでも改行でもない文字があります。");
        }
        continue;
    }
  }
  return true;
}

bool CsvReader::Finish(std::vector<CsvRecord>* records) {
  if (!error_.empty()) return false;
  if (state_ == QUOTED || state_ == AFTER_CR_IN_QUOTED) return Fail("引用符「\"」が閉じられていません。");
  if (inRecord_) EndRecord(records);
  return true;
}
