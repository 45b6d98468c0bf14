// LoadQuestion: one question read, tested and shuffled, with what each step
// found, for ShowQuestion and the checker alike.
#include "question/loadquestion.h"

#include <cstdlib>
#include <cstring>

// A line cut off by the end of the file reads as an empty line, never as the
// line read before it.
static void ReadBlockLine(BlockLine* l, int line, FILE* fp) {
  l->line = line;
  l->missing = ReadQuestionLine(l->strText, fp) == NULL;
  if (l->missing) l->strText[0] = '\0';
}

static void ShuffleDisplayOrder(int* disp, int itemnum) {
  for (int i = 0; i < MAX_CHOICES; i++) disp[i] = i;
  for (int i = 0; i < SHUFFLE_SWAPS; i++) {
    int x = rand() % itemnum;
    int y = rand() % itemnum;
    int t = disp[x];
    disp[x] = disp[y];
    disp[y] = t;
  }
}

static int Finish(Question* q, int step) {
  q->failed = step;
  return step;
}

int LoadQuestion(int no, FILE* fp, Question* q) {
  memset(q, 0, sizeof *q);
  q->kind = FindQuestionHeader(no, q->itemnum, q->correctnum, fp, &q->headerLine);
  memcpy(q->strBitmap, strBitmap, sizeof q->strBitmap);
  if (q->kind == NO_HEADER) return Finish(q, LOAD_HEADER);

  // Negative counts are refused too: they would index before strItem[0].
  if (q->itemnum > MAX_CHOICES || q->itemnum < q->correctnum || q->correctnum < 0)
    return Finish(q, LOAD_COUNTS);

  int line = q->headerLine;
  ReadBlockLine(&q->text, ++line, fp);

  if (q->correctnum > 0) {
    ReadBlockLine(&q->correct, ++line, fp);
    q->correctFound = ScanChoiceLine(q->correct.strText, &q->strItem[0]);
    if (q->correctFound != q->correctnum) return Finish(q, LOAD_CORRECT_LINE);
    for (int i = 0; i < q->correctnum; i++) q->b[i] = 1;
  }
  int incorrectnum = q->itemnum - q->correctnum;
  if (incorrectnum > 0) {
    ReadBlockLine(&q->incorrect, ++line, fp);
    q->incorrectFound = ScanChoiceLine(q->incorrect.strText, &q->strItem[q->correctnum]);
    if (q->incorrectFound != incorrectnum) return Finish(q, LOAD_INCORRECT_LINE);
    for (int i = q->correctnum; i < q->itemnum; i++) q->b[i] = 0;
  }

  // A question without choices shows its text alone; there is nothing to
  // shuffle (a draw modulo 0 has no result).
  if (q->itemnum > 0) {
    ShuffleDisplayOrder(q->disp, q->itemnum);
    for (int p = 0; p < q->itemnum; p++) q->answer[p] = q->b[q->disp[p]];
  }
  return Finish(q, LOAD_DONE);
}
