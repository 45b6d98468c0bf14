// Reading programdata.txt: the line reader with its text-mode rules, the
// question count, the header lookup and the choice-line scan.
#include "question/questionfile.h"

#include <climits>
#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif
#include <cstring>

char strBitmap[CHOICE_TEXT_SIZE];

static const int MAX_FIELD = CHOICE_TEXT_SIZE - 1;

bool IsBlankByte(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsHeaderLine(const char* line) { return line[0] == '#' || line[0] == '$'; }

bool IsCompleteHeader(const char* line, int fields) {
  return fields == (line[0] == '#' ? 3 : 4);
}

static const char* SkipBlanks(const char* p) {
  while (IsBlankByte(*p)) ++p;
  return p;
}

// One "%d": optional blanks, an optional sign, at least one decimal digit.
// A number outside 32 bits counts as not read. Advances p past it when read.
static bool ReadNumber(const char*& p, int& value) {
  const char* q = SkipBlanks(p);
  bool negative = false;
  if (*q == '+' || *q == '-') negative = (*q++ == '-');
  if (*q < '0' || *q > '9') return false;
  // Accumulated as a negative number so that INT_MIN fits.
  long long n = 0;
  for (; *q >= '0' && *q <= '9'; ++q) {
    n = n * 10 - (*q - '0');
    if (n < INT_MIN) return false;
  }
  if (!negative) {
    if (n < -INT_MAX) return false;
    n = -n;
  }
  value = static_cast<int>(n);
  p = q;
  return true;
}

// One "%100s": blanks skipped, then the run of non-blank bytes, cut after
// 100 bytes, copied into out with its zero. Nothing is written when no
// non-blank byte follows. Returns the byte after the name, or NULL.
static const char* ReadName(const char* p, char* out) {
  p = SkipBlanks(p);
  if (*p == '\0') return NULL;
  int n = 0;
  while (n < MAX_FIELD && p[n] != '\0' && !IsBlankByte(p[n])) {
    out[n] = p[n];
    ++n;
  }
  out[n] = '\0';
  return p + n;
}

// Reads "K%d,%d,%d" (K being line[0]) into no, a and b, and returns how many
// of them were read. Fields not read keep their values. *rest is set to the
// byte after the last number read.
static int ReadHeaderNumbers(const char* line, int& no, int& a, int& b,
                      const char** rest) {
  int* field[3] = {&no, &a, &b};
  const char* p = line + 1;
  int count = 0;
  while (count < 3) {
    if (count > 0) {
      if (*p != ',') break;
      ++p;
    }
    if (!ReadNumber(p, *field[count])) break;
    ++count;
  }
  *rest = p;
  return count;
}

// Copies field 1 to 9 of a choice line ("%100[^,\n]") into out. Returns its
// length and advances p past it; 0, with out untouched, when there is none.
static int ReadChoiceField(const char*& p, char* out) {
  int n = 0;
  while (n < MAX_FIELD && p[n] != '\0' && p[n] != ',' && p[n] != '\n') {
    out[n] = p[n];
    ++n;
  }
  if (n > 0) out[n] = '\0';
  p += n;
  return n;
}

#ifdef _WIN32

FILE* OpenQuestionFile(const char* name) {
  FILE* fp = fopen(name, "rb");
  struct _stat64 st;
  if (fp && (_fstat64(_fileno(fp), &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG)) {
    fclose(fp);
    return NULL;
  }
  if (fp) setvbuf(fp, NULL, _IONBF, 0);
  return fp;
}

#else

FILE* OpenQuestionFile(const char* name) {
  // O_NONBLOCK: opening a FIFO that nobody writes to would wait for a writer.
  int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return NULL;
  struct stat st;
  FILE* fp = NULL;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // Reads of a regular file never wait; the flag goes all the same.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fp = fdopen(fd, "rb");
  }
  if (fp) setvbuf(fp, NULL, _IONBF, 0);
  if (!fp) close(fd);
  return fp;
}

#endif

// A piece takes at most 1024 bytes of the stream: 1022 bytes, then CR LF.
static const size_t MAX_PIECE_INPUT = QUESTION_LINE_SIZE;
static const size_t MAX_PIECE = QUESTION_LINE_SIZE - 1;

// The stream taken in blocks: pieces are cut from `block`, refilled only
// when the next piece might reach past what it holds. The stream itself is
// unbuffered (OpenQuestionFile), so every block is read from the file as it
// is now: a pass never sees bytes that an earlier pass left in a buffer, also
// when someone changes the file while the quiz runs.
struct PieceReader {
  FILE* fp;
  long long consumed;  // bytes of the stream taken as pieces since the reader began
  bool atEnd;     // the stream has nothing more to give
  bool ended;     // the end of the file or a 0x1A: no more pieces this pass
  size_t fill;    // bytes a block holds at most: one piece's worth for one piece
  size_t pos, end;
  char block[16 * QUESTION_LINE_SIZE];
};

static void StartReading(PieceReader& r, FILE* fp, size_t fill) {
  r.fp = fp;
  r.consumed = 0;
  r.atEnd = false;
  r.ended = false;
  r.fill = fill;
  r.pos = r.end = 0;
}

// A whole pass takes full blocks; ReadQuestionLine, which takes one piece and
// gives the rest back, reads no more than a piece and the LF after it.
static const size_t PASS_FILL = sizeof(((PieceReader*)0)->block);
static const size_t ONE_PIECE_FILL = MAX_PIECE_INPUT + 1;

// Moves what is left to the front and fills the block behind it.
static void Refill(PieceReader& r) {
  size_t left = r.end - r.pos;
  memmove(r.block, r.block + r.pos, left);
  r.pos = 0;
  size_t wanted = r.fill - left;
  size_t got = fread(r.block + left, 1, wanted, r.fp);
  r.end = left + got;
  // A read error ends the reading like the end of the file.
  if (got < wanted) r.atEnd = true;
}

static const char* FindLineEnd(const PieceReader& r) {
  size_t avail = r.end - r.pos;
  return static_cast<const char*>(
      memchr(r.block + r.pos, '\n', avail < MAX_PIECE ? avail : MAX_PIECE));
}

// Takes the next piece into strText and terminates it: at most 1023 bytes
// of text up to and including the LF, where CR LF reads as one LF, a lone CR
// stays and a zero byte is kept as read. A 0x1A ends the pass before it.
// Returns the piece's length, 0 at the end (strText then untouched).
static size_t TakePiece(PieceReader& r, char* strText) {
  if (r.ended) return 0;
  const char* lf = FindLineEnd(r);
  if (lf == NULL && r.end - r.pos < MAX_PIECE_INPUT && !r.atEnd) {
    Refill(r);
    lf = FindLineEnd(r);
  }
  const char* p = r.block + r.pos;
  size_t avail = r.end - r.pos;
  size_t span = avail < MAX_PIECE ? avail : MAX_PIECE;
  if (lf != NULL) {
    span = lf - p + 1;
  } else if (span == MAX_PIECE && avail > span && p[span - 1] == '\r' && p[span] == '\n') {
    // The CR LF straddles the limit; as one LF it is the piece's last byte.
    lf = p + span;
    span++;
  }
  const char* stop = static_cast<const char*>(memchr(p, END_OF_TEXT, span));
  if (stop != NULL) {
    span = stop - p;
    lf = NULL;
    r.ended = true;
  }
  if (span == 0) {
    r.ended = true;
    return 0;
  }
  memcpy(strText, p, span);
  size_t length = span;
  if (lf != NULL && span >= 2 && p[span - 2] == '\r') strText[--length - 1] = '\n';
  strText[length] = '\0';
  r.pos += span;
  r.consumed += static_cast<long long>(span);
  return length;
}

// Positions in the file in 64 bits: a file may be larger than 2 GiB, and
// mingw's long, like Windows', has 32.
static long long Tell(FILE* fp) {
#ifdef _WIN32
  return _ftelli64(fp);
#else
  return ftello(fp);
#endif
}

static void SeekTo(FILE* fp, long long offset, int whence) {
#ifdef _WIN32
  _fseeki64(fp, offset, whence);
#else
  fseeko(fp, static_cast<off_t>(offset), whence);
#endif
}

// Leaves the stream where the reader's pieces end: right after the last
// piece taken, or at the file's end once a 0x1A ended the pass.
static void StopReading(PieceReader& r, long long startOffset) {
  if (r.ended) SeekTo(r.fp, 0, SEEK_END);
  else SeekTo(r.fp, startOffset + r.consumed, SEEK_SET);
}

char* ReadQuestionLine(char* strText, FILE* fp) {
  long long start = Tell(fp);
  PieceReader r;
  StartReading(r, fp, ONE_PIECE_FILL);
  size_t length = TakePiece(r, strText);
  StopReading(r, start);
  return length > 0 ? strText : NULL;
}

int CountQuestions(FILE* fp) {
  char strText[QUESTION_LINE_SIZE];
  PieceReader r;
  StartReading(r, fp, PASS_FILL);
  int count = 0;
  while (TakePiece(r, strText) > 0) {
    if (IsHeaderLine(strText)) ++count;
  }
  rewind(fp);
  return count;
}

int CountAskedQuestions(FILE* fp) {
  int count = CountQuestions(fp);
  return count > MAX_QUESTIONS ? MAX_QUESTIONS : count;
}

int ScanHeaderLine(const char* line, int& no, int& itemnum, int& correctnum, char* name,
                   int* stop) {
  const char* rest;
  int fields = ReadHeaderNumbers(line, no, itemnum, correctnum, &rest);
  if (line[0] == '$' && fields == 3 && *rest == ',') {
    const char* end = ReadName(rest + 1, name);
    if (end != NULL) {
      fields = 4;
      rest = end;
    }
  }
  *stop = (int)(rest - line);
  return fields;
}

int FindQuestionHeader(int number, int& itemnum, int& correctnum, FILE* fp, int* line) {
  char strText[QUESTION_LINE_SIZE];
  int no = 0, a = 0, b = 0;
  int pieces = 0;
  rewind(fp);
  PieceReader r;
  StartReading(r, fp, PASS_FILL);
  while (TakePiece(r, strText) > 0) {
    ++pieces;
    if (!IsHeaderLine(strText)) continue;
    int stop;
    int fields = ScanHeaderLine(strText, no, a, b, strBitmap, &stop);
    bool complete = IsCompleteHeader(strText, fields);
    itemnum = a;
    correctnum = b;
    // A line whose question number was not read matches no number.
    if (fields >= 1 && no == number) {
      if (line) *line = pieces;
      StopReading(r, 0);
      if (!complete) return NO_HEADER;
      return strText[0] == '#' ? TEXT_HEADER : PICTURE_HEADER;
    }
  }
  if (line) *line = 0;
  StopReading(r, 0);
  return NO_HEADER;
}

// Fields 1 to 9 of a choice line into strItem; returns their count, and
// advances p past the comma after the ninth when the reading goes on to the
// tenth (the count is then 9 and *goesOn true).
static int ReadFirstNineFields(const char*& p, char (*strItem)[CHOICE_TEXT_SIZE],
                               bool* goesOn) {
  int count = 0;
  *goesOn = false;
  while (count < CHOICE_FIELDS - 1) {
    if (ReadChoiceField(p, strItem[count]) == 0) return count;
    ++count;
    // Only a comma goes on; the LF, the end of the text or the byte after a
    // cut field ends the line's reading.
    if (*p != ',') return count;
    ++p;
  }
  *goesOn = true;
  return count;
}

int ScanChoiceLine(const char* line, char (*strItem)[CHOICE_TEXT_SIZE], int* stop) {
  const char* p = line;
  bool goesOn;
  int count = ReadFirstNineFields(p, strItem, &goesOn);
  if (goesOn) {
    const char* end = ReadName(p, strItem[CHOICE_FIELDS - 1]);
    if (end != NULL) {
      count = CHOICE_FIELDS;
      p = end;
    }
  }
  if (stop) *stop = (int)(p - line);
  return count;
}
