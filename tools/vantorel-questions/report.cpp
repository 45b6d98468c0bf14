// Writing the checker's diagnostics and quoting file text in them.
#include "tools/vantorel-questions/report.h"

#include "tools/cp932/cp932.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

// Error and Warning gather diagnostics in whatever order the checks make them, and nothing reaches
// stderr until Flush is called. Only Error raises the count that errors() gives, while Listing
// bypasses the store. The free functions turn errno values, byte offsets and CP932 bytes into
// UTF-8 wording for such messages.
void Report::Error(int line, const std::string& text) {
  diagnostics_.push_back({line, "error: " + text});
  ++errors_;
}

void Report::Warning(int line, const std::string& text) {
  diagnostics_.push_back({line, "warning: " + text});
}

void Report::Flush() {
  std::stable_sort(diagnostics_.begin(), diagnostics_.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  for (const Diagnostic& d : diagnostics_)
    std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), d.line, d.text.c_str());
  // Emptied so that a second Flush prints only what came since; errors_ stays, so the count covers
  // the whole run.
  diagnostics_.clear();
}

void Report::Listing(int line, const std::string& text) {
  std::printf("%s:%d: %s\n", file_.c_str(), line, text.c_str());
}

int LineOfOffset(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
}

std::string DescribeInvalidUtf8(const std::string& text, size_t offset, size_t charsBefore) {
  // At offset 0 the subtraction would wrap round, so that case is settled first. charsBefore
  // counts only when no LF precedes the offset.
  size_t lineStart = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
  size_t column = 1 + (lineStart == std::string::npos ? charsBefore : 0);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  for (size_t i = lineStart; i < offset; i += cp932::Utf8CharLength(text, i)) ++column;
  char detail[16];
  std::snprintf(detail, sizeof detail, "0x%02X", static_cast<unsigned char>(text[offset]));
  return std::to_string(column) + " 文字目のバイト " + detail + " は UTF-8 の文字になりません。";
}

std::string SystemError(int error) {
  switch (error) {
    case ENOENT: return "ファイルかフォルダーがありません";
    case EACCES:
    case EPERM: return "権限がありません";
    case EISDIR: return "フォルダーです";
    case EINVAL: return "通常のファイルではありません";
    case ENOSPC: return "ディスクに空きがありません";
    case EROFS: return "書き込めない場所です";
    default: return std::strerror(error);
  }
}

namespace {

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

std::string Quote(const std::string& cp932) {
  std::string shown;
  for (size_t i = 0; i < cp932.size() && cp932[i] != '\0' && cp932[i] != '\n'; i++) {
    unsigned char c = static_cast<unsigned char>(cp932[i]);
    // The second byte of a CP932 character is 0x40 or above and never 0x7F, so this bytewise test
    // cannot split one.
    if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      shown += hex;
    } else {
      shown += static_cast<char>(c);
    }
  }
  // Escapes are ASCII, so converting after them changes nothing else.
  return "「" + cp932::ToUtf8(shown) + "」";
}

std::string DescribeByte(const std::string& cp932, size_t at) {
  if (at >= cp932.size()) return "行末";
  unsigned char c = static_cast<unsigned char>(cp932[at]);
  switch (c) {
    case '\0': return "0 バイト";
    case '\n': return "行末";
    case ' ': return "空白";
    case '\t': return "タブ";
    case '\r': return "CR (0x0D)";
  }
  if (c == 0x81 && at + 1 < cp932.size() && cp932[at + 1] == '\x43') return "全角のカンマ「，」";
  // A lead byte takes its second byte along, so that Quote converts a whole character; one that
  // ends the line goes alone.
  size_t length = IsLeadByte(c) && at + 1 < cp932.size() ? 2 : 1;
  return Quote(cp932.substr(at, length));
}

std::string QuizMessage(const char* cp932) { return "「" + cp932::ToUtf8(cp932) + "」"; }
