// to-cp932: a question file written in UTF-8 (a BOM allowed, and dropped) in
// the CP932 the quiz reads, its line ends kept, then checked as check does.
// Every failure is reported by line and column; the result is written whole
// (fileio.h), so that a reader never sees part of it.
#include "tools/vantorel-questions/commands.h"

#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char kBom[] = "\xEF\xBB\xBF";

// "12 文字目の「é」(U+00E9) は CP932 にない文字です。" for the failure at offset.
std::string DescribeFailure(const std::string& text, size_t lineStart, size_t offset) {
  size_t column = 1;
  for (size_t i = lineStart; i < offset; i += cp932::Utf8CharLength(text, i)) ++column;
  size_t n = cp932::Utf8CharLength(text, offset);
  std::string character = text.substr(offset, n);
  char detail[64];
  if (cp932::IsUtf8(character)) {
    std::snprintf(detail, sizeof detail, "(U+%04lX)", cp932::Utf8CodePoint(text, offset));
    return std::to_string(column) + " 文字目の「" + character + "」" + detail +
           " は CP932 にない文字です。";
  }
  return DescribeInvalidUtf8(text, offset);
}

// Converts in to out with iconv. A character CP932 cannot hold, or bytes that
// are not UTF-8, are reported with their line, column and character, and then
// no out file is written (nor any partial one). Returns 0 when out was
// written, 1 when the text could not be converted, 2 on an I/O error.
int ConvertToCp932(const std::string& in, const std::string& out) {
  std::string text;
  if (!ReadWholeFile(in, &text)) return CannotRead(in);
  if (text.compare(0, 3, kBom) == 0) text.erase(0, 3);

  std::vector<size_t> failures;
  std::string converted = cp932::FromUtf8(text, &failures);
  if (!failures.empty()) {
    Report report(in);
    bool utf8 = cp932::IsUtf8(text);
    if (!utf8 && cp932::FindInvalid(text).empty()) {
      report.Error(1, "UTF-8 のファイルではありません。CP932 で書かれているようなので、変換せずにそのままクイズで使えます。");
    } else {
      for (size_t offset : failures) {
        size_t lineStart = offset == 0 ? 0 : text.rfind('\n', offset - 1);
        lineStart = (offset == 0 || lineStart == std::string::npos) ? 0 : lineStart + 1;
        int line = 1;
        for (size_t i = 0; i < lineStart; i++) line += text[i] == '\n';
        report.Error(line, DescribeFailure(text, lineStart, offset));
      }
    }
    report.Flush();
    std::fprintf(stderr, "vantorel-questions: %s は書き込みません (変換できない箇所があります)。\n",
                 out.c_str());
    return 1;
  }
  return WriteOutputFile(out, converted);
}

}  // namespace

int RunToCp932(const Arguments& args) {
  if (!IsInputAndOutput(args)) return kUsageError;
  int converted = ConvertToCp932(args[0], args[1]);
  return converted != 0 ? converted : CheckQuestionFile(args[1], false);
}
