// ShowQuestion: the steps that put one question on screen, in the order the
// learner sees them (each error box shows over what the earlier steps drew).
#include "question/showquestion.h"

#include "question/layout.h"
#include "question/messages.h"
#include "question/questionfile.h"

#include <cstdlib>

int answer[ANSWER_SIZE];

enum { ITEM_SLOTS = 20, SHUFFLE_SWAPS = 1000 };

static int FailLoad(HWND hwnd, const char* message) {
  MessageBoxA(hwnd, message, MSG_ERROR_TITLE, MB_OK);
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  return 0;
}

// A line cut off by the end of the file reads as an empty line, never as the
// line read before it.
static void ReadBlockLine(char* strText, FILE* fp) {
  if (!ReadQuestionLine(strText, fp)) strText[0] = '\0';
}

static void UsePictureLayout(HWND hwnd, HWND hList, HWND hMark) {
  RECT rc = {STRIP_X, STRIP_Y, STRIP_X + STRIP_WIDTH, STRIP_Y + STRIP_HEIGHT};
  InvalidateRect(hwnd, &rc, TRUE);
  MoveWindow(hList, LIST_X, LISTS_Y, LIST_WIDTH, PICTURE_LIST_HEIGHT, TRUE);
  MoveWindow(hMark, MARK_X, LISTS_Y, MARK_WIDTH, PICTURE_LIST_HEIGHT, TRUE);
}

static void ShuffleDisplayOrder(int* disp, int itemnum) {
  for (int i = 0; i < ANSWER_SIZE; i++) disp[i] = i;
  for (int i = 0; i < SHUFFLE_SWAPS; i++) {
    int x = rand() % itemnum;
    int y = rand() % itemnum;
    int t = disp[x];
    disp[x] = disp[y];
    disp[y] = t;
  }
}

int ShowQuestion(HWND hwnd, HWND hList, HWND hMark, int no, FILE* fp) {
  int itemnum = 0;
  int correctnum = 0;
  char strText[QUESTION_LINE_SIZE];
  char strMondai[1050];
  char strItem[ITEM_SLOTS][CHOICE_TEXT_SIZE];
  char b[ANSWER_SIZE];
  int disp[ANSWER_SIZE];

  int kind = FindQuestionHeader(no, itemnum, correctnum, fp);
  if (kind == 0) return FailLoad(hwnd, MSG_DATA_READ_ERROR);
  if (kind == 2) UsePictureLayout(hwnd, hList, hMark);

  // Negative counts are refused too: they would index before strItem[0].
  if (itemnum > ANSWER_SIZE || itemnum < correctnum || correctnum < 0)
    return FailLoad(hwnd, MSG_ITEM_COUNT_ERROR);

  ReadBlockLine(strText, fp);
  wsprintfA(strMondai, FMT_QUESTION_BOX, no, strText);
  SetDlgItemTextA(hwnd, ID_STATIC, strMondai);

  if (correctnum > 0) {
    ReadBlockLine(strText, fp);
    if (ScanChoiceLine(strText, &strItem[0]) != correctnum)
      return FailLoad(hwnd, MSG_CORRECT_COUNT_ERROR);
    for (int i = 0; i < correctnum; i++) b[i] = 1;
  }
  if (itemnum - correctnum > 0) {
    ReadBlockLine(strText, fp);
    if (ScanChoiceLine(strText, &strItem[correctnum]) != itemnum - correctnum)
      return FailLoad(hwnd, MSG_INCORRECT_COUNT_ERROR);
    for (int i = correctnum; i < itemnum; i++) b[i] = 0;
  }

  // A question without choices shows its text alone; there is nothing to
  // shuffle (a draw modulo 0 has no result).
  if (itemnum == 0) return 1;

  ShuffleDisplayOrder(disp, itemnum);
  for (int p = 0; p < itemnum; p++) {
    answer[p] = b[disp[p]];
    SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)strItem[disp[p]]);
  }
  return 1;
}
