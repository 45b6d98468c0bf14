// The quiz's state and the main window's pieces. All state is global and
// lives for the whole run, as in a classic Windows program.
#pragma once

#include "platform/winapi.h"
#include "question/questionfile.h"

#include <cstdio>

// Entry 0 of the order table is not used.
enum { ORDER_SIZE = MAX_QUESTIONS + 1, TEXT_SIZE = 1024 };

extern HWND hList, hStatic, hMark, hOk, hNext, hEnd;
extern FILE* fp;

extern int questionnum;          // questions in the run
extern int questionpos;          // position in order of the next question to show
extern int order[ORDER_SIZE];    // question number for each position; entry 0 unused
extern int missnum;              // wrong OK presses
extern int noanswernum;          // questions left without an OK press (-1 before the first NEXT)

ATOM RegisterMainClass(HINSTANCE hInstance);
int CreateMainWindow(HINSTANCE hInstance, int nCmdShow);
LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Commands (commands.cpp) and painting (paint.cpp).
void OnNext(HWND hwnd);
void OnEnd(HWND hwnd);
void OnOk(HWND hwnd);
int IsAnswerCorrect(HWND list, int count);
void OnPaint(HWND hwnd);
