// The program's entry: register the class, create the window, run the loop.
//
// How to read the program. It is a classic Windows program in plain C-style
// C++, calling only the interface of platform/winapi.h:
// - WinMain (here) registers the class "FILE01" and creates the main window
//   (mainwindow.cpp), then runs the message loop until WM_QUIT.
// - MainWindowProc (mainwindow.cpp) switches on the message and routes each to
//   a small handler: OnCreate makes the six controls from the CONTROLS table
//   and opens programdata.txt; WM_COMMAND goes by control id to OnNext, OnEnd
//   and OnOk (commands.cpp); WM_PAINT to OnPaint (paint.cpp), which draws the
//   picture strip.
// - ShowQuestion (question/showquestion.cpp) puts one question on screen as
//   LoadQuestion (question/loadquestion.cpp) reads it, with no window, through
//   the file reader of question/questionfile.cpp.
// - Every text is CP932 bytes, as a Japanese Windows's ANSI interface takes
//   them: the Japanese literals live in texts.cpp and question/messages.cpp,
//   which are compiled to CP932.
// - The state is global and lives for the whole run: the six control handles,
//   the file fp and the order table with its counters (quiz.h), the picture
//   name strBitmap (question/questionfile.h) and the answer key answer
//   (question/showquestion.h).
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
