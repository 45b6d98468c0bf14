// The three buttons: NEXT moves through the questions and ends with the
// summary, End closes at once, OK marks the choices and scores the selection.
#include "window/quiz.h"
#include "window/texts.h"

#include "question/layout.h"
#include "question/showquestion.h"

static void RestoreFullLayout() {
  RECT rc;
  GetClientRect(hList, &rc);
  if (rc.bottom < PICTURE_LAYOUT_BELOW) {
    MoveWindow(hList, LIST_X, LISTS_Y, LIST_WIDTH, FULL_LIST_HEIGHT, TRUE);
    MoveWindow(hMark, MARK_X, LISTS_Y, MARK_WIDTH, FULL_LIST_HEIGHT, TRUE);
  }
}

static void ShowSummaryAndClose(HWND hwnd) {
  char strText[TEXT_SIZE];
  wsprintfA(strText, FMT_SUMMARY, questionnum, missnum, noanswernum);
  MessageBoxA(hwnd, strText, TITLE_ALL_DONE, MB_OK);
  SendMessageA(hwnd, WM_CLOSE, 0, 0);
}

void OnNext(HWND hwnd) {
  char strText[TEXT_SIZE];

  // An empty mark list means the question being left never had an OK press.
  if (SendMessageA(hMark, LB_GETCOUNT, 0, 0) == 0) noanswernum++;
  if (questionpos > questionnum) {
    ShowSummaryAndClose(hwnd);
    return;
  }

  wsprintfA(strText, FMT_TITLE_LINE, questionpos, questionnum, missnum);
  SetWindowTextA(hwnd, strText);
  RestoreFullLayout();
  SendMessageA(hList, LB_RESETCONTENT, 0, 0);
  SendMessageA(hMark, LB_RESETCONTENT, 0, 0);

  int n = order[questionpos];
  questionpos++;
  ShowQuestion(hwnd, hList, hMark, n, fp);
}

void OnEnd(HWND hwnd) { SendMessageA(hwnd, WM_CLOSE, 0, 0); }

// The choice list never holds more rows than the answer key has entries;
// the clamp keeps a misbehaving list from reading past it.
static int AnswerRows(HWND list) {
  int k = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
  return k > ANSWER_SIZE ? ANSWER_SIZE : k;
}

int IsAnswerCorrect(HWND list, int count) {
  if (count > ANSWER_SIZE) count = ANSWER_SIZE;
  for (int i = 0; i < count; i++) {
    if ((int)SendMessageA(list, LB_GETSEL, (WPARAM)i, 0) != answer[i]) return 0;
  }
  return 1;
}

void OnOk(HWND hwnd) {
  (void)hwnd;
  SendMessageA(hMark, LB_RESETCONTENT, 0, 0);
  int k = AnswerRows(hList);
  for (int i = 0; i < k; i++)
    SendMessageA(hMark, LB_ADDSTRING, 0, (LPARAM)(answer[i] ? MARK_CORRECT : MARK_WRONG));

  if (IsAnswerCorrect(hList, k)) {
    PlaySoundA("seikai.wav", NULL, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
  } else {
    PlaySoundA("miss.wav", NULL, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    missnum++;
  }
}
