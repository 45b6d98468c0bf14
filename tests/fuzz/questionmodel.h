// What the question file's format says a file holds, worked out from the
// whole file at once rather than line by line as the quiz reads it: the text,
// its line pieces, each header line as the format's scan patterns read it,
// and the choice-line scan by its scan pattern. The fuzz targets judge the
// quiz's streaming reader against it.
#pragma once

#include <string>
#include <vector>

namespace model {

enum { PIECE_MAX = 1023, NAME_MAX_BYTES = 100, SLOT_SIZE = 101, SLOTS = 10 };

// The bytes as text: every CR LF as LF, nothing from the first 0x1A on.
std::string Text(const std::string& bytes);

// The text cut into pieces: after every LF and after every 1023 bytes.
std::vector<std::string> Pieces(const std::string& bytes);

// A line whose first byte is '#' or '$', read with "#%d,%d,%d" or
// "$%d,%d,%d,%100s" (a number outside 32 bits counting as not read).
struct Header {
  char kind = 0;
  int numbers = 0;       // numbers read, 0 to 3
  bool named = false;    // '$' only: the picture name was read too
  int no = 0, a = 0, b = 0;
  std::string name;
  bool complete() const { return numbers == 3 && (kind == '#' || named); }
};
bool ReadHeader(const std::string& piece, Header* header);

// The header lines of a file with the index of their piece.
struct HeaderLine {
  size_t piece;
  Header header;
};
std::vector<HeaderLine> HeaderLines(const std::vector<std::string>& pieces);

// What the header lookup of a number must find: the first header line whose
// number reads as it decides; the picture name is the last one read on the
// way there (or to the end), else what it was before.
struct Lookup {
  int kind = 0;      // 1 text question, 2 picture question, 0 none or incomplete
  bool stopped = false;
  size_t piece = 0;  // where it stopped
  Header header;     // the line it stopped at
  std::string name;
};
Lookup Find(const std::vector<HeaderLine>& headers, int number, const std::string& nameBefore);

// Pieces whose first byte is '#' or '$'.
int CountHeaders(const std::vector<std::string>& pieces);

// The choice-line scan as its scan pattern defines it, into ten slots.
int ScanChoices(const char* line, char (*slots)[SLOT_SIZE]);

}  // namespace model
