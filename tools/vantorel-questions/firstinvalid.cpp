// Searching a file's chunks for its first byte that is no UTF-8 or no CP932
// character, with the line and column it stands at.
#include "tools/vantorel-questions/firstinvalid.h"

#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/report.h"

#include <vector>

namespace {

size_t FindUtf8(const std::string& bytes) { return cp932::FindInvalidUtf8(bytes); }

// Up to the lead byte of a sequence that the chunk's end cuts.
size_t WholeUtf8(const std::string& bytes) {
  for (size_t back = 1; back <= 3 && back <= bytes.size(); back++) {
    unsigned char c = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if (c < 0x80) break;
    if (c >= 0xC0) return cp932::Utf8CharLength(bytes, bytes.size() - back) == 1 ? bytes.size() - back : bytes.size();
  }
  return bytes.size();
}

size_t FindCp932(const std::string& bytes) {
  std::vector<size_t> invalid = cp932::FindInvalid(bytes);
  return invalid.empty() ? std::string::npos : invalid[0];
}

// Up to a lead byte that is the chunk's last byte.
size_t WholeCp932(const std::string& bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead && i + 1 == bytes.size()) return i;
    i += lead ? 2 : 1;
  }
  return bytes.size();
}

}  // namespace

FirstInvalid FirstInvalid::Utf8() { return FirstInvalid(FindUtf8, WholeUtf8); }

FirstInvalid FirstInvalid::Cp932() { return FirstInvalid(FindCp932, WholeCp932); }

void FirstInvalid::Feed(const std::string& chunk, bool last) {
  if (found) return;
  std::string bytes = carry_ + chunk;
  size_t end = last ? bytes.size() : whole_(bytes);
  std::string searched = bytes.substr(0, end);
  size_t bad = find_(searched);
  if (bad != std::string::npos) {
    found = true;
    line += LineOfOffset(searched, bad) - 1;
    piece.swap(searched);
    at = bad;
    offset += bad;
    return;
  }
  size_t lf = searched.rfind('\n');
  if (lf != std::string::npos) charsBefore = 0;
  for (size_t i = lf == std::string::npos ? 0 : lf + 1; i < searched.size(); i++)
    charsBefore += (static_cast<unsigned char>(searched[i]) & 0xC0) != 0x80;
  line += LineOfOffset(searched, searched.size()) - 1;
  carry_ = bytes.substr(end);
  offset += end;
}
