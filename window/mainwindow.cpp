// The main window: its class, its creation with the six controls and the
// question file, and MainWindowProc, which routes each message to its handler.
#include "window/quiz.h"
#include "window/texts.h"

#include "question/layout.h"
#include "question/messages.h"
#include "question/questionfile.h"

#include <cstdlib>
#include <ctime>

HWND hList, hStatic, hMark, hOk, hNext, hEnd;
FILE* fp;

int questionnum;
int questionpos = 1;
int order[ORDER_SIZE];
int missnum;
int noanswernum = -1;

// The six controls in creation order, each a visible child of the main
// window; style is what they have beyond WS_CHILD | WS_VISIBLE, the rectangle
// is in client pixels (question/layout.h). Both lists start in the full layout.
struct ControlSpec {
  HWND* handle;
  const char* className;
  const char* text;
  DWORD style;
  int x, y, width, height;
  int id;
};

static const ControlSpec CONTROLS[] = {
    {&hList, "LISTBOX", NULL, WS_BORDER | LBS_MULTIPLESEL | LBS_NOTIFY,
     LIST_X, LISTS_Y, LIST_WIDTH, FULL_LIST_HEIGHT, ID_LIST},
    {&hStatic, "STATIC", NULL, WS_BORDER | SS_LEFT,
     STATIC_X, STATIC_Y, STATIC_WIDTH, STATIC_HEIGHT, ID_STATIC},
    {&hMark, "LISTBOX", NULL, WS_BORDER, MARK_X, LISTS_Y, MARK_WIDTH, FULL_LIST_HEIGHT, ID_MARK},
    {&hOk, "BUTTON", "OK", BS_PUSHBUTTON, BUTTONS_X, OK_Y, BUTTON_WIDTH, OK_HEIGHT, ID_OK},
    {&hNext, "BUTTON", "NEXT", BS_PUSHBUTTON, BUTTONS_X, NEXT_Y, BUTTON_WIDTH, NEXT_HEIGHT, ID_NEXT},
    {&hEnd, "BUTTON", "End", BS_PUSHBUTTON, BUTTONS_X, END_Y, BUTTON_WIDTH, END_HEIGHT, ID_END},
};

ATOM RegisterMainClass(HINSTANCE hInstance) {
  WNDCLASSEXA wc;
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = MainWindowProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = hInstance;
  wc.hIcon = (HICON)LoadImageA(NULL, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
  wc.hCursor = (HCURSOR)LoadImageA(NULL, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszMenuName = NULL;
  wc.lpszClassName = MAIN_CLASS_NAME;
  wc.hIconSm = (HICON)LoadImageA(NULL, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
  return RegisterClassExA(&wc);
}

int CreateMainWindow(HINSTANCE hInstance, int nCmdShow) {
  // No sizing border and no maximise box: the window's size never changes.
  HWND hwnd = CreateWindowExA(0, MAIN_CLASS_NAME, "Vantorel", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                              CW_USEDEFAULT, CW_USEDEFAULT, WINDOW_WIDTH, WINDOW_HEIGHT, NULL, NULL,
                              hInstance, NULL);
  if (!hwnd) return 0;
  ShowWindow(hwnd, nCmdShow);
  UpdateWindow(hwnd);
  return 1;
}

static void CreateControls(HWND hwnd, HINSTANCE hInstance) {
  for (const ControlSpec& c : CONTROLS)
    *c.handle = CreateWindowExA(0, c.className, c.text, WS_CHILD | WS_VISIBLE | c.style, c.x, c.y,
                                c.width, c.height, hwnd, (HMENU)(UINT_PTR)c.id, hInstance, NULL);
}

static LRESULT OnCreate(HWND hwnd, const CREATESTRUCTA* cs) {
  srand((unsigned)time(NULL));
  CreateControls(hwnd, cs->hInstance);

  fp = OpenQuestionFile("programdata.txt");
  if (!fp) {
    MessageBoxA(hwnd, TEXT_FILE_OPEN_ERROR, MSG_ERROR_TITLE, MB_OK);
    // Sent, not DestroyWindow: the WM_DESTROY handler posts the quit message,
    // the window itself is not destroyed, and creation ends here; WinMain's
    // loop then ends at the quit message.
    SendMessageA(hwnd, WM_DESTROY, 0, 0);
    return 0;
  }

  noanswernum = -1;
  questionnum = CountAskedQuestions(fp);
  for (int p = 1; p <= questionnum; p++) order[p] = p;
  return 0;
}

static void OnClose(HWND hwnd) {
  if (fp) {
    fclose(fp);
    fp = NULL;
  }
  DestroyWindow(hwnd);
}

static LRESULT OnCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_OK: OnOk(hwnd); return 0;
    case ID_NEXT: OnNext(hwnd); return 0;
    case ID_END: OnEnd(hwnd); return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(hwnd, (const CREATESTRUCTA*)lParam);
    case WM_PAINT: OnPaint(hwnd); return 0;
    case WM_COMMAND: return OnCommand(hwnd, message, wParam, lParam);
    case WM_CLOSE: OnClose(hwnd); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}
