// A workbook's shared strings (xl/sharedStrings.xml), the table its cells'
// strings are kept in and referred to by number. The string of a cell is its
// text runs' text (rich text's formatting aside), without the phonetic
// guides (ふりがな) that Japanese Excel keeps beside it. What the table
// holds is bounded: at most a sheet cell's bytes of each string, and in all
// at most kMostBytes of text in at most kMostStrings strings, whatever the
// part says of its own count.
#pragma once

#include "tools/vantorel-questions/celltext.h"
#include "tools/vantorel-questions/xmlstream.h"

#include <cstdint>
#include <string>
#include <vector>

class SharedStrings : public XmlHandler {
 public:
  static const size_t kMostStrings = 1000000;
  static const size_t kMostBytes = 16 << 20;

  // For the part's parse: sets stream, which is stopped when the table is full.
  void Parse(XmlStream* stream) { stream_ = stream; }
  void Start(const char* name, const char** attributes) override;
  void End(const char* name) override;
  void Text(const char* text, size_t size) override;

  size_t count() const { return entries_.size(); }
  // String `index` (< count()): its kept text and its whole length.
  SheetCell At(size_t index) const;

 private:
  // Text is kept in blocks that never move, so that the table grows by a
  // block, not by twice its size.
  static const size_t kBlockBytes = 1 << 20;
  struct Entry {
    uint32_t at;    // in the blocks, as one run of bytes
    uint32_t size;  // the whole string's length; min(size, kSheetCellBytes) kept
  };
  void Keep(const SheetCell& cell);

  XmlStream* stream_ = nullptr;
  std::vector<std::string> blocks_;
  size_t bytes_ = 0;
  std::vector<Entry> entries_;
  int inString_ = 0;  // depth inside <si>
  int inPhonetic_ = 0;
  bool inText_ = false;
  CellText text_;
};
