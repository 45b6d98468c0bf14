// The shared strings' table (sharedstrings.h): <si> a string, its text in
// <t> elements, directly or in <r> runs; <rPh> holds a phonetic guide.
#include "tools/vantorel-questions/sharedstrings.h"

#include <algorithm>
#include <cstring>

// The parse drives Start, Text and End, which gather one string's text in text_ while the depth
// counters leave out phonetic guides. When the outermost <si> closes, Keep stores the string, and
// At reads it back by number. Parse must have set the stream first, since Keep stops it at a
// limit.
void SharedStrings::Start(const char* name, const char**) {
  if (std::strcmp(name, "si") == 0) {
    if (inString_++ == 0) text_.Take();
  } else if (inString_ > 0 && std::strcmp(name, "rPh") == 0) {
    ++inPhonetic_;
  } else if (inString_ > 0 && inPhonetic_ == 0 && std::strcmp(name, "t") == 0) {
    inText_ = true;
  }
}

void SharedStrings::End(const char* name) {
  if (std::strcmp(name, "t") == 0) {
    inText_ = false;
  } else if (std::strcmp(name, "rPh") == 0 && inPhonetic_ > 0) {
    --inPhonetic_;
  } else if (std::strcmp(name, "si") == 0 && inString_ > 0 && --inString_ == 0) {
    Keep(text_.Take());
  }
}

void SharedStrings::Text(const char* text, size_t size) {
  if (inText_) text_.Append(text, size);
}

void SharedStrings::Keep(const SheetCell& cell) {
  if (entries_.size() == kMostStrings) {
    stream_->Stop("共有文字列が " + std::to_string(kMostStrings) + " 個を超え、多すぎます (" +
                  std::to_string(kMostStrings) + " 個まで読みます)。");
    return;
  }
  if (bytes_ + cell.text.size() > kMostBytes) {
    stream_->Stop("共有文字列の文字が " + std::to_string(kMostBytes >> 20) + " MiB を超え、多すぎます。");
    return;
  }
  // A string goes whole into one block, so that At can cut it out with a single substr; the old
  // block's tail stays unused.
  if (blocks_.empty() || blocks_.back().size() + cell.text.size() > kBlockBytes) {
    blocks_.emplace_back();
    blocks_.back().reserve(kBlockBytes);
  }
  Entry e;
  // Block number and position in one value: 10 bytes into the third block is 2 * 1048576 + 10 =
  // 2097162, which At divides back into 2 and 10.
  e.at = static_cast<uint32_t>((blocks_.size() - 1) * kBlockBytes + blocks_.back().size());
  e.size = static_cast<uint32_t>(std::min<size_t>(cell.size, UINT32_MAX));
  blocks_.back() += cell.text;
  bytes_ += cell.text.size();
  entries_.push_back(e);
}

SheetCell SharedStrings::At(size_t index) const {
  const Entry& e = entries_[index];
  SheetCell cell;
  cell.size = e.size;
  cell.text = blocks_[e.at / kBlockBytes].substr(e.at % kBlockBytes, std::min<size_t>(e.size, kSheetCellBytes));
  return cell;
}
