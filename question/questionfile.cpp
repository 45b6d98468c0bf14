// Reading programdata.txt: the line reader with its text-mode rules, the
// question count, the header lookup and the choice-line scan.
#include "question/questionfile.h"

#include <climits>

char strBitmap[CHOICE_TEXT_SIZE];

static const int END_OF_TEXT = 0x1A;  // Ctrl-Z: nothing after it is text
static const int MAX_FIELD = CHOICE_TEXT_SIZE - 1;

// The C locale's white space: space, tab, LF, VT, FF, CR. Written out so that
// no locale can make a Shift-JIS byte a blank.
static bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

static const char* SkipBlanks(const char* p) {
  while (IsBlank(*p)) ++p;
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
  while (n < MAX_FIELD && p[n] != '\0' && !IsBlank(p[n])) {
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

FILE* OpenQuestionFile(const char* name) {
  return fopen(name, "rb");
}

char* ReadQuestionLine(char* strText, FILE* fp) {
  int n = 0;
  while (n < QUESTION_LINE_SIZE - 1) {
    int c = getc(fp);
    if (c == EOF) break;
    if (c == END_OF_TEXT) {
      // Parks the stream at its end: every further read of this pass ends
      // there, and rewind() starts the next pass.
      fseek(fp, 0, SEEK_END);
      break;
    }
    if (c == '\r') {
      int next = getc(fp);
      if (next == '\n') {
        c = '\n';
      } else if (next != EOF) {
        ungetc(next, fp);
      }
    }
    strText[n++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  // Like fgets, a read that finds nothing leaves strText as it was.
  if (n == 0) return NULL;
  strText[n] = '\0';
  return strText;
}

int CountQuestions(FILE* fp) {
  char strText[QUESTION_LINE_SIZE];
  int count = 0;
  while (ReadQuestionLine(strText, fp) != NULL) {
    if (strText[0] == '#' || strText[0] == '$') ++count;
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
  while (ReadQuestionLine(strText, fp) != NULL) {
    ++pieces;
    char kind = strText[0];
    if (kind != '#' && kind != '$') continue;
    int stop;
    int fields = ScanHeaderLine(strText, no, a, b, strBitmap, &stop);
    bool complete = fields == (kind == '#' ? 3 : 4);
    itemnum = a;
    correctnum = b;
    // A line whose question number was not read matches no number.
    if (fields >= 1 && no == number) {
      if (line) *line = pieces;
      if (!complete) return 0;
      return kind == '#' ? 1 : 2;
    }
  }
  if (line) *line = 0;
  return 0;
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
