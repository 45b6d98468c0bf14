// Reading what another process's windows show, through the W forms of the
// messages (cross-process A reads of list rows do not come back in CP932
// under Wine), converted to the quiz's CP932 bytes.
#pragma once

#include <windows.h>

#include "question/layout.h"

#include <string>
#include <vector>

namespace wine {

// The static control that holds a message box's text.
const int kBoxTextId = 0xFFFF;

std::string Caption(HWND hwnd);          // the window's own title
std::string ControlText(HWND control);   // WM_GETTEXT
std::vector<std::string> Rows(HWND list);
std::vector<bool> Selection(HWND list);  // one entry per row
int ClientHeight(HWND control);

// A message sent with a bound; a control that does not answer gives fallback.
LRESULT SendBounded(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT fallback);

}  // namespace wine
