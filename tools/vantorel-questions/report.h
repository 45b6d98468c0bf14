// The checker's output: diagnostics in the compilers' form, one a line,
// "FILE:LINE: error: ..." or "FILE:LINE: warning: ...", written to stderr in
// the order of their lines, and the quoting of a question file's CP932 bytes
// for a UTF-8 terminal.
#pragma once

#include <string>
#include <vector>

class Report {
 public:
  explicit Report(const std::string& file) : file_(file) {}

  void Error(int line, const std::string& text);
  void Warning(int line, const std::string& text);
  // A line of the picture listing, on stdout at once.
  void Listing(int line, const std::string& text);
  // Writes the diagnostics, sorted by line (in the order made within a line).
  void Flush();

  int errors() const { return errors_; }

 private:
  struct Diagnostic {
    int line;
    std::string text;  // "error: ..." or "warning: ..."
  };
  std::string file_;
  std::vector<Diagnostic> diagnostics_;
  int errors_ = 0;
};

// Why a file could not be read or written, for errno: the common reasons in
// the tool's own words (the same on every system), others as the C library
// says them.
std::string SystemError(int error);

// The line, from 1, that holds text[offset].
int LineOfOffset(const std::string& text, size_t offset);

// The byte at offset that begins no UTF-8 character, in words, with its
// column in characters: "3 文字目のバイト 0xE9 は UTF-8 の文字になりません。"
// charsBefore: the characters of its line before text, when text begins
// within the line.
std::string DescribeInvalidUtf8(const std::string& text, size_t offset, size_t charsBefore = 0);

// CP932 bytes in 「」 as UTF-8, up to a zero byte or LF; a control byte is
// shown as \xHH.
std::string Quote(const std::string& cp932);

// The byte at `at` of a CP932 line in words: "行末", "空白", "タブ",
// "全角のカンマ「，」" or the character itself in 「」.
std::string DescribeByte(const std::string& cp932, size_t at);

// The quiz's own message (CP932) as an author reads it: 「データ読み込みエラー」.
std::string QuizMessage(const char* cp932);
