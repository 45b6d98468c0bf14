// A question file as the checker sees it: its bytes as stored, and the pieces
// the quiz's reader makes of them, each with the file line and column it
// starts at, so that a diagnostic can name the line an author sees.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

struct Piece {
  int line;           // file line, from 1
  int column;         // byte column in that line where the piece starts, from 1
  std::string bytes;  // as read (CR LF as LF), zero bytes included, up to its LF
};

class SourceMap {
 public:
  // Reads the whole file and its pieces; false (errno set) when it cannot be read.
  bool Read(const std::string& path);

  const std::string& Bytes() const { return bytes_; }
  // The stored lines up to the end of the text (a 0x1A), each with its line
  // end (the last line of a file may have none).
  std::vector<std::string> Lines() const;
  // Piece number n (from 1, as the loader counts them), or nullptr.
  const Piece* PieceAt(int n) const;
  int PieceCount() const { return static_cast<int>(pieces_.size()); }
  // The file line of a piece; 0 gives the line after the last one.
  int LineOf(int piece) const;
  // The file line holding byte offset of the stored bytes.
  int LineAtOffset(size_t offset) const;
  // The byte column, in the stored line, of a byte offset within that line.
  int ColumnAtOffset(size_t offset) const;

 private:
  std::string bytes_;
  std::vector<Piece> pieces_;
};
