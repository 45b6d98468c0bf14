// The actions of a scenario: clicks, double-clicks, the wheel and keys as
// real input (tests/wine/input.h), so that the focus moves as a person's
// clicks move it; the close box as SC_CLOSE, minimise and restore, and the OK
// of an open message box through the public Windows interface.
#include "tests/wine/steps.h"

#include "tests/wine/codepage.h"
#include "tests/wine/input.h"
#include "tests/wine/readback.h"

#include <cstdlib>
#include <string>

namespace wine {
namespace {

const DWORD kBoxCloseTimeoutMs = 5000;
const DWORD kShowTimeoutMs = 5000;
const DWORD kRepaintTimeoutMs = 600000;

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

POINT CentreOf(HWND window) {
  RECT r = {};
  GetClientRect(window, &r);
  return POINT{r.right / 2, r.bottom / 2};
}

// A disabled window (a message box is open over it) takes no clicks.
Outcome ClickWindow(Program* program, int id, int clicks) {
  HWND main = program->Main();
  if (!IsWindow(main)) return Failed("the main window", program->WhyNoWindow());
  if (IsWindowEnabled(main)) {
    BringToFront(main);
    if (id == 0) {
      ClickAt(main, POINT{scenario::kBlankX, scenario::kBlankY}, clicks, true);
    } else {
      HWND control = GetDlgItem(main, id);
      bool button = id == ID_OK || id == ID_NEXT || id == ID_END;
      ClickAt(control, CentreOf(control), clicks, !button);
    }
  }
  return Idle(program);
}

// "hover NAME": the pointer moved, no button held, to where "click NAME"
// would click, or off the program's windows ("outside").
Outcome Hover(Program* program, const std::string& arg) {
  HWND main = program->Main();
  if (!IsWindow(main)) return Failed("the main window", program->WhyNoWindow());
  int id = scenario::WindowId(arg);
  HWND control = id > 0 ? GetDlgItem(main, id) : NULL;
  if (id < 0) ParkPointer();
  else if (control) MoveTo(control, CentreOf(control));
  else MoveTo(main, POINT{scenario::kBlankX, scenario::kBlankY});
  return Idle(program);
}

Outcome ClickTimes(Program* program, int id, int times) {
  Outcome o;
  for (int i = 0; i < times && o.ok; i++) o = ClickWindow(program, id, 1);
  return o;
}

// Where the choice list shows its rows: its top row shown, a row's height and
// its client area.
struct RowView {
  int top, height;
  RECT client;
};

RowView RowViewOf(HWND list) {
  RowView v = {};
  v.top = (int)SendBounded(list, LB_GETTOPINDEX, 0, 0, 0);
  v.height = (int)SendBounded(list, LB_GETITEMHEIGHT, 0, 0, 18);
  GetClientRect(list, &v.client);
  return v;
}

// The middle of a row's line, in the list's client area: above or below it
// for a row out of view.
POINT RowPoint(const RowView& v, int row) {
  return POINT{v.client.right / 2, (row - v.top) * v.height + v.height / 2};
}

// A row is pressed where the list shows it; one scrolled out of view cannot be.
Outcome InView(const RowView& v, int row) {
  if (row < v.top || RowPoint(v, row).y >= v.client.bottom)
    return Failed("row " + std::to_string(row) + " shown",
                  "it is scrolled out of view (top row " + std::to_string(v.top) + ")");
  return Outcome();
}

Outcome ClickRow(Program* program, int row, int clicks) {
  HWND list = GetDlgItem(program->Main(), ID_LIST);
  LRESULT count = SendBounded(list, LB_GETCOUNT, 0, 0, 0);
  if (row < 0 || row >= count)
    return Failed("choice-list row " + std::to_string(row),
                  "the list has " + std::to_string(count) + " rows");
  RowView view = RowViewOf(list);
  Outcome o = InView(view, row);
  if (!o.ok) return o;
  BringToFront(program->Main());
  ClickAt(list, RowPoint(view, row), clicks, true);
  return Idle(program);
}

// "drag-row FROM TO": a press on row FROM where the list shows it, the
// pointer moved with the button held to where row TO would be shown (above or
// below the list when that row is out of view), and the release there.
Outcome DragRow(Program* program, const std::string& arg) {
  int from = 0, to = 0;
  scenario::ParseDrag(arg, &from, &to);
  HWND list = GetDlgItem(program->Main(), ID_LIST);
  RowView view = RowViewOf(list);
  Outcome o = InView(view, from);
  if (!o.ok) return o;
  BringToFront(program->Main());
  DragAt(list, RowPoint(view, from), RowPoint(view, to));
  return Idle(program);
}

Outcome ToggleText(Program* program, const std::string& arg) {
  std::string text = scenario::Decode(arg, Utf8ToCp932);
  std::vector<std::string> rows = Rows(GetDlgItem(program->Main(), ID_LIST));
  for (size_t i = 0; i < rows.size(); i++)
    if (rows[i] == text) return ClickRow(program, (int)i, 1);
  return Failed("a choice-list row " + ShowCp932(text), "no such row");
}

Outcome Key(Program* program, const std::string& arg) {
  int vk;
  unsigned modifiers;
  scenario::ParseKey(arg, &vk, &modifiers);
  BringToFront(program->Main());
  PressKey(vk, modifiers);
  return Idle(program);
}

// "wheel up N" or "wheel down N" over the middle of the choice list.
Outcome Wheel(Program* program, const std::string& arg) {
  int notches = atoi(arg.c_str() + arg.find(' '));
  HWND list = GetDlgItem(program->Main(), ID_LIST);
  TurnWheelAt(list, CentreOf(list), arg.rfind("up", 0) == 0 ? notches : -notches);
  return Idle(program);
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

// xdotool, a program of the Unix side, on the X window that Wine's X11 driver
// made for the window (its property names it). Wine starts a Unix program
// without a process handle to wait on, so the program is run by a shell that
// then makes a file, which is waited for. Gives "" or what went wrong.
std::string RunXdotool(const wchar_t* command, HWND hwnd) {
  ULONG_PTR xwindow = (ULONG_PTR)GetPropW(hwnd, L"__wine_x11_whole_window");
  if (!xwindow) return "no X window";
  static int runs = 0;
  std::wstring done = L"/tmp/vantorel-xdotool-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(++runs);
  std::wstring doneW = L"Z:" + done;
  for (wchar_t& c : doneW)
    if (c == L'/') c = L'\\';
  std::wstring line = L"sh -c \"xdotool " + std::wstring(command) + L" --sync " +
                      std::to_wstring(xwindow) + L" && touch " + done + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessW(L"Z:\\bin\\sh", &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
    return "cannot start xdotool (error " + std::to_string(GetLastError()) + ")";
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  DWORD start = GetTickCount();
  while (GetFileAttributesW(doneW.c_str()) == INVALID_FILE_ATTRIBUTES) {
    if (GetTickCount() - start > kShowTimeoutMs) return "xdotool not done";
    Sleep(20);
  }
  DeleteFileW(doneW.c_str());
  return "";
}

// Unmapped and mapped again from outside, each change given time to reach
// the program through its X connection before it counts as idle again.
Outcome UnmapMap(Program* program) {
  const DWORD kReachMs = 500;
  HWND main = program->Main();
  std::string error = RunXdotool(L"windowunmap", main);
  if (!error.empty()) return Failed("the main window unmapped", error);
  Sleep(kReachMs);
  Outcome o = Idle(program);
  if (!o.ok) return o;
  error = RunXdotool(L"windowmap", main);
  if (!error.empty()) return Failed("the main window mapped", error);
  Sleep(kReachMs);
  return Idle(program);
}

struct RepaintWork {
  HWND main;
  int times;
};

// Each paint is waited for: WM_PAINT sent to the program runs its paint
// handler whole (an empty update region only clips what it draws).
DWORD WINAPI RepaintStrip(LPVOID param) {
  const RepaintWork* work = static_cast<const RepaintWork*>(param);
  DWORD_PTR result;
  for (int i = 0; i < work->times; i++)
    SendMessageTimeoutW(work->main, WM_PAINT, 0, 0, SMTO_NORMAL, kShowTimeoutMs, &result);
  return 0;
}

// Several threads ask at once, so that the program paints while the next
// request is on its way; it still paints one at a time, on its one thread.
Outcome Repaint(Program* program, int times) {
  HWND main = program->Main();
  if (!IsWindow(main)) return Failed("the main window", program->WhyNoWindow());
  const int kThreads = 4;
  // Static: threads that outlive a timed-out step still find their work.
  static RepaintWork work[kThreads];
  HANDLE threads[kThreads];
  for (int t = 0; t < kThreads; t++) {
    work[t] = RepaintWork{main, times / kThreads + (t < times % kThreads ? 1 : 0)};
    threads[t] = CreateThread(NULL, 0, RepaintStrip, &work[t], 0, NULL);
  }
  // Under Wine a paint takes 1.5 to 5 ms, as busy as the machine is; a
  // program that stops painting fails the step instead of holding up the
  // driver.
  DWORD waited = WaitForMultipleObjects(kThreads, threads, TRUE, kRepaintTimeoutMs);
  for (HANDLE h : threads) CloseHandle(h);
  if (waited == WAIT_TIMEOUT) return Failed("the paints done", "still painting after 600 s");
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
  if (c == "ok") return ClickWindow(p, ID_OK, 1);
  if (c == "end") return ClickWindow(p, ID_END, 1);
  if (c == "toggle") return ToggleText(p, step.arg);
  if (c == "toggle-row") return ClickRow(p, atoi(step.arg.c_str()), 1);
  if (c == "dblclick-row") return ClickRow(p, atoi(step.arg.c_str()), 2);
  if (c == "drag-row") return DragRow(p, step.arg);
  if (c == "click") return ClickWindow(p, scenario::WindowId(step.arg), 1);
  if (c == "dblclick") return ClickWindow(p, scenario::WindowId(step.arg), 2);
  if (c == "hover") return Hover(p, step.arg);
  if (c == "key") return Key(p, step.arg);
  if (c == "wheel") return Wheel(p, step.arg);
  if (c == "close") return Close(p);
  if (c == "minimize-restore") return MinimizeRestore(p);
  if (c == "unmap-map") return UnmapMap(p);
  if (c == "dismiss") return Dismiss(p);
  if (c == "repaint") return Repaint(p, atoi(step.arg.c_str()));
  return Failed("a known action", "'" + c + "'");
}

}  // namespace wine
