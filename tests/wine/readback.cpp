// Texts, rows, selections and sizes of the quiz's windows, read from outside.
#include "tests/wine/readback.h"

#include "tests/wine/codepage.h"

namespace wine {
namespace {

// SendBounded waits at most this long for each message, so a hung control yields a fallback, which
// the readers turn into empty text, no rows or an unselected row.
const UINT kTimeoutMs = 5000;

}  // namespace

LRESULT SendBounded(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT fallback) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kTimeoutMs, &result))
    return fallback;
  return (LRESULT)result;
}

std::string Caption(HWND hwnd) {
  wchar_t buf[1024];
  // For another process's window this takes the title without sending a message, so it needs no
  // bound. A title past 1023 characters is cut.
  int n = GetWindowTextW(hwnd, buf, 1024);
  return WideToCp932(std::wstring(buf, n > 0 ? n : 0));
}

std::string ControlText(HWND control) {
  LRESULT length = SendBounded(control, WM_GETTEXTLENGTH, 0, 0, 0);
  if (length <= 0) return std::string();
  std::wstring buf(length + 1, L'\0');
  LRESULT n = SendBounded(control, WM_GETTEXT, length + 1, (LPARAM)&buf[0], 0);
  buf.resize(n > 0 ? n : 0);
  return WideToCp932(buf);
}

std::vector<std::string> Rows(HWND list) {
  std::vector<std::string> rows;
  LRESULT count = SendBounded(list, LB_GETCOUNT, 0, 0, 0);
  for (LRESULT i = 0; i < count; i++) {
    LRESULT length = SendBounded(list, LB_GETTEXTLEN, i, 0, LB_ERR);
    std::wstring buf(length > 0 ? length + 1 : 1, L'\0');
    LRESULT n = length > 0 ? SendBounded(list, LB_GETTEXT, i, (LPARAM)&buf[0], 0) : 0;
    // This drops the terminator's slot. An unreadable row still adds an empty string, so indexes
    // match the list's.
    buf.resize(n > 0 ? n : 0);
    rows.push_back(WideToCp932(buf));
  }
  return rows;
}

std::vector<bool> Selection(HWND list) {
  std::vector<bool> selected;
  LRESULT count = SendBounded(list, LB_GETCOUNT, 0, 0, 0);
  // LB_ERR is negative, so a failed query counts as unselected.
  for (LRESULT i = 0; i < count; i++) selected.push_back(SendBounded(list, LB_GETSEL, i, 0, 0) > 0);
  return selected;
}

int ClientHeight(HWND control) {
  RECT rc = {};
  GetClientRect(control, &rc);
  // Client coordinates start at 0, so bottom is the height; 0 on failure.
  return rc.bottom;
}

}  // namespace wine
