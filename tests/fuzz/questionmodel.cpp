// The question file's format worked out from the whole file, with the C
// library's own sscanf for the scan patterns the format is defined by.
#include "tests/fuzz/questionmodel.h"

#include <climits>
#include <cstdio>

namespace model {

std::string Text(const std::string& bytes) {
  std::string text;
  for (size_t i = 0; i < bytes.size() && bytes[i] != '\x1a'; ++i) {
    // Only the CR is dropped; its LF is added on the next pass. A CR with no LF after it stays, so
    // CR CR LF becomes CR LF.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  return text;
}

std::vector<std::string> Pieces(const std::string& bytes) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : Text(bytes)) {
    piece += c;
    // A line of 1022 bytes and its LF make one piece, but after 1023 bytes without an LF the LF
    // becomes a piece of its own.
    if (c == '\n' || piece.size() == PIECE_MAX) {
      pieces.push_back(piece);
      piece.clear();
    }
  }
  // A last line without LF still counts, and an empty text gives no pieces, so no piece is ever
  // empty.
  if (!piece.empty()) pieces.push_back(piece);
  return pieces;
}

// The numbers sscanf read, up to the first that does not fit 32 bits.
static int NumbersInRange(int read, const long* values) {
  // One bad number also hides those after it: 5,3000000000,2 gives 1.
  for (int i = 0; i < read; ++i)
    if (values[i] < INT_MIN || values[i] > INT_MAX) return i;
  return read;
}

bool ReadHeader(const std::string& piece, Header* header) {
  if (piece.empty() || (piece[0] != '#' && piece[0] != '$')) return false;
  *header = Header();
  header->kind = piece[0];
  long v[3] = {0, 0, 0};
  char name[NAME_MAX_BYTES + 1] = "";
  // c_str(): a zero byte ends the line's text, as the format says.
  int read = header->kind == '#'
                 ? sscanf(piece.c_str(), "#%ld,%ld,%ld", &v[0], &v[1], &v[2])
                 : sscanf(piece.c_str(), "$%ld,%ld,%ld,%100s", &v[0], &v[1], &v[2], name);
  // A lone "#" ends before the first number, which sscanf reports as EOF.
  if (read == EOF) read = 0;
  header->numbers = NumbersInRange(read < 3 ? read : 3, v);
  header->named = header->numbers == 3 && read == 4;
  // Values past header->numbers mean nothing: 4294967297 can narrow to 1, so test the count before
  // using them.
  header->no = static_cast<int>(v[0]);
  header->a = static_cast<int>(v[1]);
  header->b = static_cast<int>(v[2]);
  if (header->named) header->name = name;
  return true;
}

std::vector<HeaderLine> HeaderLines(const std::vector<std::string>& pieces) {
  std::vector<HeaderLine> lines;
  for (size_t i = 0; i < pieces.size(); ++i) {
    Header h;
    if (ReadHeader(pieces[i], &h)) lines.push_back({i, h});
  }
  return lines;
}

Lookup Find(const std::vector<HeaderLine>& headers, int number, const std::string& nameBefore) {
  Lookup found;
  found.name = nameBefore;
  for (const HeaderLine& line : headers) {
    const Header& h = line.header;
    // Taken before the number is compared, so the matching line's own name counts too.
    if (h.named) found.name = h.name;
    if (h.numbers >= 1 && h.no == number) {
      found.stopped = true;
      found.piece = line.piece;
      found.header = h;
      // An incomplete match leaves kind at 0 and still ends the search; a later complete header
      // with that number is not reached.
      if (h.complete()) found.kind = h.kind == '#' ? 1 : 2;
      break;
    }
  }
  return found;
}

// The first byte alone decides, so "#abc" counts although ReadHeader reads no number from it.
int CountHeaders(const std::vector<std::string>& pieces) {
  int count = 0;
  for (const std::string& p : pieces)
    if (p[0] == '#' || p[0] == '$') ++count;
  return count;
}

int ScanChoices(const char* line, char (*s)[SLOT_SIZE]) {
  // An empty field ends the scan ("a,,b" gives 1), as does one over 100 bytes, whose first 100 are
  // kept. The tenth field stops at white space but may hold commas.
  int read = sscanf(line,
                    "%100[^,\n],%100[^,\n],%100[^,\n],%100[^,\n],%100[^,\n],"
                    "%100[^,\n],%100[^,\n],%100[^,\n],%100[^,\n],%100s",
                    s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9]);
  return read == EOF ? 0 : read;
}

}  // namespace model
