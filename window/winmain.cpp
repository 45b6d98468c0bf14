// The program's entry: register the class, create the window, run the loop.
#include "window/quiz.h"
#include "window/texts.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int nCmdShow) {
  // Zeroed, so that a loop that fails before any message returns 0.
  MSG msg = {};

  if (!RegisterMainClass(hInstance)) return 0;
  if (!CreateMainWindow(hInstance, nCmdShow)) return 0;

  for (;;) {
    BOOL result = GetMessageA(&msg, NULL, 0, 0);
    if (result == 0) break;
    if (result == -1) {
      MessageBoxA(NULL, TEXT_GETMESSAGE_ERROR, TITLE_GETMESSAGE_ERROR, MB_OK);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return (int)msg.wParam;
}
