// The actions of a scenario, done through the public Windows interface only:
// button clicks as the WM_COMMAND a click sends, list selections with
// LB_SETSEL, the close box as SC_CLOSE, minimise and restore, and the OK of
// an open message box. Anything that may open a box is sent from a worker.
#include "tests/wine/steps.h"

#include "tests/wine/codepage.h"
#include "tests/wine/readback.h"

#include <cstdlib>

namespace wine {
namespace {

const DWORD kBoxCloseTimeoutMs = 5000;
const DWORD kShowTimeoutMs = 5000;

Outcome Failed(const std::string& expected, const std::string& actual) {
  Outcome o;
  o.ok = false;
  o.expected = expected;
  o.actual = actual;
  return o;
}

Outcome Idle(Program* program) {
  std::string error;
  if (!program->WaitIdle(&error)) return Failed("the program idle again", error);
  return Outcome();
}

// A disabled window (a message box is open over it) takes no clicks.
Outcome Click(Program* program, int id) {
  HWND main = program->Main();
  if (!IsWindow(main)) return Failed("the main window", program->WhyNoWindow());
  if (IsWindowEnabled(main)) {
    HWND button = GetDlgItem(main, id);
    program->SendFromWorker(main, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)button);
  }
  return Idle(program);
}

Outcome ClickTimes(Program* program, int id, int times) {
  Outcome o;
  for (int i = 0; i < times && o.ok; i++) o = Click(program, id);
  return o;
}

Outcome ToggleRow(Program* program, int row) {
  HWND list = GetDlgItem(program->Main(), ID_LIST);
  LRESULT count = SendBounded(list, LB_GETCOUNT, 0, 0, 0);
  if (row < 0 || row >= count)
    return Failed("choice-list row " + std::to_string(row),
                  "the list has " + std::to_string(count) + " rows");
  bool selected = SendBounded(list, LB_GETSEL, row, 0, 0) > 0;
  SendBounded(list, LB_SETSEL, !selected, row, LB_ERR);
  return Idle(program);
}

Outcome ToggleText(Program* program, const std::string& arg) {
  std::string text = scenario::Decode(arg, Utf8ToCp932);
  std::vector<std::string> rows = Rows(GetDlgItem(program->Main(), ID_LIST));
  for (size_t i = 0; i < rows.size(); i++)
    if (rows[i] == text) return ToggleRow(program, (int)i);
  return Failed("a choice-list row " + ShowCp932(text), "no such row");
}

bool WaitUntil(bool (*condition)(HWND), HWND hwnd, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  while (!condition(hwnd)) {
    if (GetTickCount() - start > timeoutMs) return false;
    Sleep(10);
  }
  return true;
}

bool Iconic(HWND hwnd) { return IsIconic(hwnd) != 0; }
bool NotIconic(HWND hwnd) { return !IsIconic(hwnd); }
bool Gone(HWND hwnd) { return !IsWindow(hwnd) || !IsWindowVisible(hwnd); }

Outcome MinimizeRestore(Program* program) {
  HWND main = program->Main();
  // The asynchronous form, so that a program that hangs cannot hold up the driver.
  ShowWindowAsync(main, SW_MINIMIZE);
  if (!WaitUntil(Iconic, main, kShowTimeoutMs)) return Failed("minimised", "still not minimised");
  Outcome o = Idle(program);
  if (!o.ok) return o;
  ShowWindowAsync(main, SW_RESTORE);
  if (!WaitUntil(NotIconic, main, kShowTimeoutMs)) return Failed("restored", "still minimised");
  return Idle(program);
}

Outcome Dismiss(Program* program) {
  HWND box = program->OpenBox();
  if (!box) return Failed("an open message box", "none");
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
  if (!WaitUntil(Gone, box, kBoxCloseTimeoutMs)) return Failed("the box closed", "still open");
  return Idle(program);
}

Outcome Close(Program* program) {
  HWND main = program->Main();
  if (!IsWindow(main)) return Failed("the main window", program->WhyNoWindow());
  if (IsWindowEnabled(main)) program->SendFromWorker(main, WM_SYSCOMMAND, SC_CLOSE, 0);
  return Idle(program);
}

}  // namespace

Outcome Act(const scenario::Step& step, const StepContext& context) {
  Program* p = context.program;
  const std::string& c = step.command;
  if (c == "next") return ClickTimes(p, ID_NEXT, step.arg.empty() ? 1 : atoi(step.arg.c_str()));
  if (c == "ok") return Click(p, ID_OK);
  if (c == "end") return Click(p, ID_END);
  if (c == "toggle") return ToggleText(p, step.arg);
  if (c == "toggle-row") return ToggleRow(p, atoi(step.arg.c_str()));
  if (c == "close") return Close(p);
  if (c == "minimize-restore") return MinimizeRestore(p);
  if (c == "dismiss") return Dismiss(p);
  return Failed("a known action", "'" + c + "'");
}

}  // namespace wine
