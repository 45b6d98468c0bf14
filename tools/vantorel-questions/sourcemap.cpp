// Reading a question file for the checker: once as stored, once through the
// quiz's own reader (ReadQuestionLine) to learn where each piece stands.
#include "tools/vantorel-questions/sourcemap.h"

#include "question/questionfile.h"
#include "tools/vantorel-questions/fileio.h"

#include <cstring>

namespace {

// The length of a piece as ReadQuestionLine stored it in a zeroed buffer: up
// to its LF, which ends every piece that has one, or to its last non-zero byte.
size_t PieceLength(const char* strText) {
  const void* lf = std::memchr(strText, '\n', QUESTION_LINE_SIZE - 1);
  if (lf != nullptr) return static_cast<const char*>(lf) - strText + 1;
  size_t n = QUESTION_LINE_SIZE - 1;
  while (n > 0 && strText[n - 1] == '\0') --n;
  return n;
}

}  // namespace

bool SourceMap::Read(const std::string& path) {
  if (!ReadWholeFile(path, &bytes_)) return false;

  FILE* fp = OpenQuestionFile(path.c_str());
  if (fp == nullptr) return false;
  char strText[QUESTION_LINE_SIZE];
  int line = 1, column = 1;
  for (;;) {
    std::memset(strText, 0, sizeof strText);
    if (ReadQuestionLine(strText, fp) == nullptr) break;
    Piece piece{line, column, std::string(strText, PieceLength(strText))};
    bool endsLine = !piece.bytes.empty() && piece.bytes.back() == '\n';
    column = endsLine ? 1 : column + static_cast<int>(piece.bytes.size());
    if (endsLine) ++line;
    pieces_.push_back(piece);
  }
  std::fclose(fp);
  return true;
}

std::vector<std::string> SourceMap::Lines() const {
  size_t end = bytes_.find(static_cast<char>(END_OF_TEXT));
  if (end == std::string::npos) end = bytes_.size();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < end) {
    size_t lf = bytes_.find('\n', start);
    size_t next = lf == std::string::npos || lf >= end ? end : lf + 1;
    lines.push_back(bytes_.substr(start, next - start));
    start = next;
  }
  return lines;
}

const Piece* SourceMap::PieceAt(int n) const {
  if (n < 1 || n > PieceCount()) return nullptr;
  return &pieces_[n - 1];
}

int SourceMap::LineOf(int piece) const {
  if (const Piece* p = PieceAt(piece)) return p->line;
  if (pieces_.empty()) return 1;
  const Piece& last = pieces_.back();
  return last.bytes.empty() || last.bytes.back() != '\n' ? last.line : last.line + 1;
}

int SourceMap::LineAtOffset(size_t offset) const {
  int line = 1;
  for (size_t i = 0; i < offset && i < bytes_.size(); i++) {
    if (bytes_[i] == '\n') ++line;
  }
  return line;
}

int SourceMap::ColumnAtOffset(size_t offset) const {
  size_t start = bytes_.rfind('\n', offset == 0 ? 0 : offset - 1);
  start = (start == std::string::npos || offset == 0) ? 0 : start + 1;
  return static_cast<int>(offset - start) + 1;
}
