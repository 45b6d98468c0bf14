// ShowQuestion: one loaded question put on screen in the order the learner
// sees it (each error box shows over what the earlier steps drew).
#include "question/showquestion.h"

#include "question/layout.h"
#include "question/loadquestion.h"
#include "question/messages.h"

// Draws one question from a finished LoadQuestion result, then fills the list and the answer key.
// The checks on q.failed are interleaved with the drawing, so a late failure still shows the
// layout and text that came before it. Every failure leaves before the list or answer is touched.
int answer[ANSWER_SIZE];

// SendMessageA returns only once WM_CLOSE has been handled, so callers get the 0 after that.
static int FailLoad(HWND hwnd, const char* message) {
  MessageBoxA(hwnd, message, MSG_ERROR_TITLE, MB_OK);
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
  return 0;
}

static void UsePictureLayout(HWND hwnd, HWND hList, HWND hMark) {
  RECT rc = {STRIP_X, STRIP_Y, STRIP_X + STRIP_WIDTH, STRIP_Y + STRIP_HEIGHT};
  InvalidateRect(hwnd, &rc, TRUE);
  MoveWindow(hList, LIST_X, LISTS_Y, LIST_WIDTH, PICTURE_LIST_HEIGHT, TRUE);
  MoveWindow(hMark, MARK_X, LISTS_Y, MARK_WIDTH, PICTURE_LIST_HEIGHT, TRUE);
}

static void ShowQuestionText(HWND hwnd, int no, const char* strText) {
  char strMondai[1050];
  wsprintfA(strMondai, FMT_QUESTION_BOX, no, strText);
  SetDlgItemTextA(hwnd, ID_STATIC, strMondai);
}

int ShowQuestion(HWND hwnd, HWND hList, HWND hMark, int no, FILE* fp) {
  Question q;
  LoadQuestion(no, fp, &q);

  if (q.failed == LOAD_HEADER) return FailLoad(hwnd, LoadErrorMessage(q.failed));
  if (q.kind == PICTURE_HEADER) UsePictureLayout(hwnd, hList, hMark);
  if (q.failed == LOAD_COUNTS) return FailLoad(hwnd, LoadErrorMessage(q.failed));
  ShowQuestionText(hwnd, no, q.text.strText);
  if (q.failed != LOAD_DONE) return FailLoad(hwnd, LoadErrorMessage(q.failed));

  // Rows are appended, so hList must come in empty for row p to match answer[p]. With q.disp[0] =
  // 2, row 0 shows strItem[2].
  for (int p = 0; p < q.itemnum; p++) {
    answer[p] = q.answer[p];
    SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)q.strItem[q.disp[p]]);
  }
  return 1;
}
