// A small window program for looking at the layer on a real display: a
// multiple-selection list, a wrapping Japanese text, a button that opens a
// message box. With "box" on the command line the box opens at start.
#include "platform/winapi.h"

#include <cstring>

#ifndef _WIN32
#include "layer/resources.h"
// The layer's picture table ends at an entry with a null name; the demo has no pictures, so that
// entry stands alone.
const EmbeddedBitmap embedded_bitmaps[] = {{nullptr, nullptr, 0}};
#endif

namespace {

// Child ids, passed in the menu parameter at creation; WM_COMMAND brings them back in the low word
// of wParam.
constexpr int kList = 1, kText = 2, kButton = 3;
// Filled during WM_CREATE, thus before WinMain's CreateWindowExA returns, so ShowSelection can use
// it right after start.
HWND hList;

void CreateControls(HWND hwnd, HINSTANCE instance) {
  hList = CreateWindowExA(0, "LISTBOX", NULL,
                          WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_MULTIPLESEL | LBS_NOTIFY, 10, 70,
                          250, 120, hwnd, (HMENU)kList, instance, NULL);
  const char* rows[] = {"りんご", "みかん", "ぶどう", "Banana"};
  for (const char* row : rows) SendMessageA(hList, LB_ADDSTRING, 0, (LPARAM)row);
  // wParam is the new state and lParam the row, counted from zero: the second row starts selected.
  SendMessageA(hList, LB_SETSEL, TRUE, 1);
  CreateWindowExA(0, "STATIC",
                  "これは日本語の説明文です。\n長い行は単語の切れ目か文字の間で折り返されます。",
                  WS_CHILD | WS_VISIBLE | WS_BORDER | SS_LEFT, 10, 5, 360, 60, hwnd,
                  (HMENU)kText, instance, NULL);
  CreateWindowExA(0, "BUTTON", "確認(&C)", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 270, 70, 100, 40,
                  hwnd, (HMENU)kButton, instance, NULL);
}

void ShowSelection(HWND hwnd) {
  char text[256];
  int count = (int)SendMessageA(hList, LB_GETCOUNT, 0, 0), selected = 0;
  // Sums the rows' selection states; with the starting selection the message reports 1 of 4.
  for (int i = 0; i < count; i++) selected += (int)SendMessageA(hList, LB_GETSEL, i, 0);
  wsprintfA(text, "%d 個のうち %d 個を選びました。", count, selected);
  MessageBoxA(hwnd, text, "デモ", MB_OK);
}

LRESULT CALLBACK DemoProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      CreateControls(hwnd, ((CREATESTRUCTA*)lParam)->hInstance);
      return 0;
    case WM_COMMAND:
      // The list's LBS_NOTIFY messages arrive here too and are dropped; only the button's id has
      // an effect.
      if (LOWORD(wParam) == kButton) ShowSelection(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DemoProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = "LAYERDEMO";
  if (!RegisterClassExA(&wc)) return 1;
  HWND hwnd = CreateWindowExA(0, "LAYERDEMO", "レイヤーのデモ", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                              CW_USEDEFAULT, CW_USEDEFAULT, 390, 230, NULL, NULL, instance, NULL);
  if (!hwnd) return 1;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  // The whole command line must equal "box". MessageBoxA runs its own message loop, so the box
  // works before the loop below has begun, which starts once it is closed.
  if (strcmp(commandLine, "box") == 0) ShowSelection(hwnd);

  MSG msg;
  // GetMessageA gives 0 for WM_QUIT and -1 for an error; testing > 0 ends the loop on both.
  while (GetMessageA(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  // After WM_QUIT, wParam holds the code given to PostQuitMessage, here 0.
  return (int)msg.wParam;
}
