// The calls through which the quiz hands Windows its CP932 texts, spelled as
// Windows spells them: the macros at the end route the quiz's ANSI calls
// here. On a Windows whose ANSI code page is 932 each one is the system's
// own ANSI call with the same arguments. On any other Windows the ANSI calls
// would read the bytes in that code page, so there the texts are converted
// from code page 932 and go through the W calls, the windows are Unicode
// windows whose controls draw in a Japanese font (controlfont.cpp), and a
// sound file is found and read by its Unicode name (playsound.cpp).
#pragma once

#include <windows.h>
#include <mmsystem.h>

// True where the ANSI code page is 932: the ANSI calls then take the texts
// as they are.
bool AnsiCodePageIs932();

ATOM WINAPI Cp932RegisterClassEx(const WNDCLASSEXA* wc);
HWND WINAPI Cp932CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                                int x, int y, int width, int height, HWND parent, HMENU menu,
                                HINSTANCE instance, LPVOID param);
LRESULT WINAPI Cp932DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI Cp932GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);
LRESULT WINAPI Cp932DispatchMessage(const MSG* msg);
LRESULT WINAPI Cp932SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI Cp932SetWindowText(HWND hwnd, LPCSTR text);
BOOL WINAPI Cp932SetDlgItemText(HWND dialog, int id, LPCSTR text);
int WINAPI Cp932MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
BOOL WINAPI Cp932PlaySound(LPCSTR sound, HMODULE module, DWORD flags);

// The files that implement these calls name the system's own.
#ifndef VANTOREL_CP932_CALLS_IMPLEMENTATION
#define RegisterClassExA Cp932RegisterClassEx
#define CreateWindowExA Cp932CreateWindowEx
#define DefWindowProcA Cp932DefWindowProc
#define GetMessageA Cp932GetMessage
#define DispatchMessageA Cp932DispatchMessage
#define SendMessageA Cp932SendMessage
#define SetWindowTextA Cp932SetWindowText
#define SetDlgItemTextA Cp932SetDlgItemText
#define MessageBoxA Cp932MessageBox
#define PlaySoundA Cp932PlaySound
#endif
