// The quiz's text-carrying calls: the system's ANSI call where the ANSI code
// page is 932, else the W call with the text converted from code page 932.
#define VANTOREL_CP932_CALLS_IMPLEMENTATION
#include "platform/windows/cp932calls.h"

#include "platform/windows/controlfont.h"
#include "platform/windows/widetext.h"

bool AnsiCodePageIs932() {
  static const bool is932 = GetACP() == 932;
  return is932;
}

ATOM WINAPI Cp932RegisterClassEx(const WNDCLASSEXA* wc) {
  if (AnsiCodePageIs932()) return RegisterClassExA(wc);
  WideText className, menuName;
  WNDCLASSEXW w;
  w.cbSize = sizeof w;
  w.style = wc->style;
  w.lpfnWndProc = wc->lpfnWndProc;
  w.cbClsExtra = wc->cbClsExtra;
  w.cbWndExtra = wc->cbWndExtra;
  w.hInstance = wc->hInstance;
  w.hIcon = wc->hIcon;
  w.hCursor = wc->hCursor;
  w.hbrBackground = wc->hbrBackground;
  w.lpszMenuName = Cp932NameToWide(wc->lpszMenuName, &menuName);
  w.lpszClassName = Cp932NameToWide(wc->lpszClassName, &className);
  w.hIconSm = wc->hIconSm;
  return RegisterClassExW(&w);
}

// A control made here draws its text in the Japanese font; the main window
// draws none. The control is made without height and given its height once
// it has the font: a list fits its height to whole rows of its font when it
// is sized (as it would to the Japanese system font's rows).
HWND WINAPI Cp932CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                int x, int y, int width, int height, HWND parent, HMENU menu,
                                HINSTANCE instance, LPVOID param) {
  if (AnsiCodePageIs932())
    return CreateWindowExA(exStyle, className, windowName, style, x, y, width, height, parent,
                           menu, instance, param);
  WideText wideClass, wideName;
  HFONT font = JapaneseControlFont();
  bool control = (style & WS_CHILD) && font;
  HWND hwnd = CreateWindowExW(exStyle, Cp932NameToWide(className, &wideClass),
                              Cp932ToWide(windowName, &wideName), style, x, y, width,
                              control ? 0 : height, parent, menu, instance, param);
  if (hwnd && control) {
    SendMessageW(hwnd, WM_SETFONT, (WPARAM)font, FALSE);
    MoveWindow(hwnd, x, y, width, height, FALSE);
  }
  return hwnd;
}

// Elsewhere every window of the program is a Unicode window, whose messages
// the W functions carry.
LRESULT WINAPI Cp932DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (AnsiCodePageIs932()) return DefWindowProcA(hwnd, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

BOOL WINAPI Cp932GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  if (AnsiCodePageIs932()) return GetMessageA(msg, hwnd, first, last);
  return GetMessageW(msg, hwnd, first, last);
}

LRESULT WINAPI Cp932DispatchMessage(const MSG* msg) {
  if (AnsiCodePageIs932()) return DispatchMessageA(msg);
  return DispatchMessageW(msg);
}

// The messages that hand a control a text are sent with the text converted;
// every other one as it is (Windows converts what a message gives back).
LRESULT WINAPI Cp932SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  bool givesText = message == WM_SETTEXT || message == LB_ADDSTRING || message == LB_INSERTSTRING;
  if (AnsiCodePageIs932() || !givesText || !lParam)
    return SendMessageA(hwnd, message, wParam, lParam);
  WideText text;
  return SendMessageW(hwnd, message, wParam, (LPARAM)Cp932ToWide((const char*)lParam, &text));
}

BOOL WINAPI Cp932SetWindowText(HWND hwnd, LPCSTR text) {
  if (AnsiCodePageIs932()) return SetWindowTextA(hwnd, text);
  WideText wide;
  return SetWindowTextW(hwnd, Cp932ToWide(text, &wide));
}

BOOL WINAPI Cp932SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  if (AnsiCodePageIs932()) return SetDlgItemTextA(dialog, id, text);
  WideText wide;
  return SetDlgItemTextW(dialog, id, Cp932ToWide(text, &wide));
}

int WINAPI Cp932MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (AnsiCodePageIs932()) return MessageBoxA(owner, text, caption, type);
  WideText wideText, wideCaption;
  return MessageBoxW(owner, Cp932ToWide(text, &wideText), Cp932ToWide(caption, &wideCaption), type);
}
