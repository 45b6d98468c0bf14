// Fuzz target: the question bank's readers over an in-memory question file.
// Every piece, the question count, the header lookup of many numbers and the
// choice-line scan of every piece are judged against the format worked out
// from the whole file (questionmodel.h). Buffers are exactly as large as the
// quiz's, on the heap, so AddressSanitizer sees a write past any of them.
#include "question/questionfile.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/questionmodel.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

enum { FILL = 0x5A };

// The reader's line buffer and the scan's ten slots, exactly as large as the
// quiz's, allocated once.
char* LineBuffer() {
  static char* strText = new char[QUESTION_LINE_SIZE];
  return strText;
}

char (*Slots())[CHOICE_TEXT_SIZE] {
  static char (*slots)[CHOICE_TEXT_SIZE] = new char[CHOICE_FIELDS][CHOICE_TEXT_SIZE];
  return slots;
}

bool AllFill(const char* bytes, size_t size) {
  static const std::string fill(QUESTION_LINE_SIZE + CHOICE_FIELDS * CHOICE_TEXT_SIZE, FILL);
  return memcmp(bytes, fill.data(), size) == 0;
}

// A piece ReadQuestionLine returned: its bytes up to the terminating zero
// that must follow them.
bool HoldsPiece(const char* strText, const std::string& piece) {
  return memcmp(strText, piece.data(), piece.size()) == 0 && strText[piece.size()] == '\0';
}

void CheckPieces(FILE* fp, const std::vector<std::string>& pieces) {
  char* strText = LineBuffer();
  for (const std::string& piece : pieces) {
    Require(ReadQuestionLine(strText, fp) == strText, "a piece is missing");
    Require(HoldsPiece(strText, piece), "a piece differs from the file's text");
  }
  // At the end the buffer keeps what it held, as fgets leaves it.
  memset(strText, FILL, QUESTION_LINE_SIZE);
  Require(ReadQuestionLine(strText, fp) == NULL, "a piece past the end of the text");
  Require(AllFill(strText, QUESTION_LINE_SIZE), "a read at the end wrote into the buffer");
}

std::string NextPiece(FILE* fp) {
  char* strText = LineBuffer();
  if (!ReadQuestionLine(strText, fp)) return "(end)";
  return strText;
}

// The piece at index, or "(end)", as a C string.
std::string PieceAt(const std::vector<std::string>& pieces, size_t index) {
  return index < pieces.size() ? std::string(pieces[index].c_str()) : "(end)";
}

const char SENTINEL_NAME[] = "(before)";

void CheckLookup(FILE* fp, const std::vector<std::string>& pieces,
                 const std::vector<model::HeaderLine>& headers, int number) {
  model::Lookup want = model::Find(headers, number, SENTINEL_NAME);
  strcpy(strBitmap, SENTINEL_NAME);
  int itemnum = INT_MIN, correctnum = INT_MIN, line = -1;
  int kind = FindQuestionHeader(number, itemnum, correctnum, fp, &line);
  Require(kind == want.kind, "the lookup's result differs from the header the number reads as");
  if (kind != 0) {
    Require(itemnum == want.header.a && correctnum == want.header.b,
            "the lookup's counts differ from the header");
  }
  Require(line == (want.stopped ? static_cast<int>(want.piece) + 1 : 0),
          "the lookup names another line than the one it stopped at");
  Require(strlen(strBitmap) <= model::NAME_MAX_BYTES, "picture name over 100 bytes");
  Require(want.name == strBitmap, "the picture name is not the last one passed");
  Require(NextPiece(fp) == PieceAt(pieces, want.stopped ? want.piece + 1 : pieces.size()),
          "the lookup leaves the stream elsewhere than after the line it stopped at");
}

// The numbers to look up: those the headers carry, the first few questions
// of a run and the ends of the 32-bit range.
std::set<int> NumbersToLookUp(const std::vector<model::HeaderLine>& headers) {
  std::set<int> numbers = {0, 1, 2, 3, -1, INT_MIN, INT_MAX};
  for (const model::HeaderLine& line : headers) {
    const model::Header& h = line.header;
    if (numbers.size() >= 40) break;
    if (h.numbers >= 1) {
      numbers.insert(h.no);
      if (h.no != INT_MAX) numbers.insert(h.no + 1);
    }
  }
  return numbers;
}

void CheckScan(const std::string& piece) {
  char (*slots)[CHOICE_TEXT_SIZE] = Slots();
  char want[model::SLOTS][model::SLOT_SIZE];
  memset(slots, FILL, CHOICE_FIELDS * CHOICE_TEXT_SIZE);
  int count = ScanChoiceLine(piece.c_str(), slots);
  int expected = model::ScanChoices(piece.c_str(), want);
  Require(count == expected, "the choice scan's field count differs from its scan pattern");
  for (int i = 0; i < count; ++i) {
    Require(memchr(slots[i], '\0', CHOICE_TEXT_SIZE) != NULL, "a choice text without its zero");
    Require(strcmp(slots[i], want[i]) == 0, "a choice text differs from its scan pattern");
  }
  Require(AllFill(slots[count], (CHOICE_FIELDS - count) * CHOICE_TEXT_SIZE),
          "a slot past the field count was written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> pieces = model::Pieces(bytes);
  MemoryFile file(bytes);
  FILE* fp = file.fp;

  CheckPieces(fp, pieces);
  rewind(fp);
  // A second pass reads the same: 0x1A ends the text on every pass.
  CheckPieces(fp, pieces);

  rewind(fp);
  Require(CountQuestions(fp) == model::CountHeaders(pieces), "the count differs from the headers seen");
  Require(NextPiece(fp) == PieceAt(pieces, 0), "the count does not rewind the stream");

  std::vector<model::HeaderLine> headers = model::HeaderLines(pieces);
  for (int number : NumbersToLookUp(headers)) CheckLookup(fp, pieces, headers, number);
  for (const std::string& piece : pieces) CheckScan(piece);
  return 0;
}
