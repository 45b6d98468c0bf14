// Loading one question into the main window: its number and text, its
// shuffled choices and the answer key the OK command checks against.
#pragma once

#include "platform/winapi.h"
#include "question/loadquestion.h"

#include <cstdio>

enum { ANSWER_SIZE = MAX_CHOICES };

// answer[p] is 1 when row p of the choice list shows a correct choice.
extern int answer[ANSWER_SIZE];

// Returns 1 with the question on screen; 0 after an error box and the close
// request, when fp is closed and the window destroyed.
int ShowQuestion(HWND hwnd, HWND hList, HWND hMark, int no, FILE* fp);
