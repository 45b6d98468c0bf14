// Starting vantorel.exe, finding its windows, and waiting on it from outside.
#include "tests/wine/program.h"

#include "tests/wine/codepage.h"
#include "tests/wine/input.h"

#include "question/layout.h"

#include <cstdio>

namespace wine {
namespace {

// Bounds of every wait; a whole scenario stays well below a few seconds, but
// for one whose question file holds a hole past 2 GiB: each pass over it
// (the count at the start, a lookup at a NEXT) reads 2.2 GiB. The first read
// of a freshly made hole is the slow one: the kernel fills 2.2 GiB of page
// cache with zeros, measured at 25 s on a loaded virtual machine (0.3 s once
// cached), so the bounds leave room for a slower one.
const DWORD kStartTimeoutMs = 120000;
const DWORD kIdleTimeoutMs = 120000;
const DWORD kPingTimeoutMs = 5000;
const DWORD kPollMs = 20;
const int kStartAttempts = 2;
const DWORD kRetryMs = 500;
// Idle this many polls in a row with nothing changing counts as settled.
const int kStablePolls = 3;

bool IsWindowOfProcess(HWND hwnd, DWORD pid) {
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  return owner == pid;
}

bool HasClass(HWND hwnd, const wchar_t* name) {
  wchar_t buf[64];
  return GetClassNameW(hwnd, buf, 64) > 0 && lstrcmpW(buf, name) == 0;
}

struct Search {
  DWORD pid;
  const wchar_t* className;
  bool visibleOnly;
  HWND found;
};

BOOL CALLBACK MatchTopLevel(HWND hwnd, LPARAM lParam) {
  Search* s = (Search*)lParam;
  if (!IsWindowOfProcess(hwnd, s->pid) || !HasClass(hwnd, s->className)) return TRUE;
  if (s->visibleOnly && !IsWindowVisible(hwnd)) return TRUE;
  s->found = hwnd;
  return FALSE;
}

HWND FindTopLevel(DWORD pid, const wchar_t* className, bool visibleOnly) {
  Search s = {pid, className, visibleOnly, NULL};
  EnumWindows(MatchTopLevel, (LPARAM)&s);
  return s.found;
}

// Answered by the program's message loop, or by a message box's modal loop.
bool Ping(HWND hwnd) {
  DWORD_PTR result;
  return SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kPingTimeoutMs, &result) != 0;
}

BOOL CALLBACK FindUnpainted(HWND hwnd, LPARAM lParam) {
  if (GetUpdateRect(hwnd, NULL, FALSE)) {
    *(bool*)lParam = true;
    return FALSE;
  }
  return TRUE;
}

bool NeedsPaint(HWND main) {
  bool pending = GetUpdateRect(main, NULL, FALSE) != 0;
  if (!pending) EnumChildWindows(main, FindUnpainted, (LPARAM)&pending);
  return pending;
}

struct Message {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

DWORD WINAPI SendMessageWorker(void* arg) {
  Message* m = (Message*)arg;
  SendMessageW(m->hwnd, m->message, m->wParam, m->lParam);
  delete m;
  return 0;
}

}  // namespace

struct Program::Snapshot {
  bool exited = false;
  bool mainExists = false;
  bool mainVisible = false;
  bool mainIconic = false;
  HWND box = NULL;
  int pending = 0;

  bool operator==(const Snapshot& o) const {
    return exited == o.exited && mainExists == o.mainExists && mainVisible == o.mainVisible &&
           mainIconic == o.mainIconic && box == o.box && pending == o.pending;
  }
};

std::string WindowsPath(const std::string& path) {
  if (path.empty() || path[0] != '/') return path;
  std::string out = "Z:" + path;
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

std::string ShowExitCode(DWORD code) {
  if (code < 0x80000000u) return std::to_string(code);
  char hex[16];
  snprintf(hex, sizeof hex, "0x%08lX", (unsigned long)code);
  return std::to_string(code) + " (" + hex + ")";
}

std::string UnixPath(const std::string& path) {
  if (path.compare(0, 3, "Z:\\") != 0) return path;
  std::string out = path.substr(2);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

Program::~Program() {
  Kill();
  for (HANDLE h : workers_) {
    // A send to a process that has ended returns; the bound is a safeguard.
    WaitForSingleObject(h, 2000);
    CloseHandle(h);
  }
  if (pi_.hProcess) CloseHandle(pi_.hProcess);
  if (pi_.hThread) CloseHandle(pi_.hThread);
}

bool Program::Start(const std::string& exe, const std::string& folder, std::string* error) {
  std::wstring exeW = Utf8ToWide(WindowsPath(exe));
  std::wstring folderW = Utf8ToWide(WindowsPath(folder));
  std::wstring commandLine = L"\"" + exeW + L"\"";
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  // Under Wine a start has once failed with ERROR_INTERNAL_ERROR (1359), a
  // fault of the harness rather than of the program: a second try is given.
  ParkPointer();
  bool started = false;
  for (int attempt = 0; attempt < kStartAttempts && !started; attempt++) {
    if (attempt > 0) Sleep(kRetryMs);
    started = CreateProcessW(exeW.c_str(), &commandLine[0], NULL, NULL, FALSE, 0, NULL,
                             folderW.c_str(), &si, &pi_) != 0;
  }
  if (!started) {
    *error = "cannot start " + exe + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  DWORD start = GetTickCount();
  while (!(main_ = FindMainWindow())) {
    if (HasExited()) {
      *error = "the program ended before its window appeared";
      return false;
    }
    if (GetTickCount() - start > kStartTimeoutMs) {
      *error = "no window of class " MAIN_CLASS_NAME " after " + std::to_string(kStartTimeoutMs) + " ms";
      return false;
    }
    Sleep(kPollMs);
  }
  return WaitIdle(error);
}

HWND Program::FindMainWindow() const { return FindTopLevel(pi_.dwProcessId, L"" MAIN_CLASS_NAME, false); }

HWND Program::OpenBox() const {
  if (!pi_.hProcess) return NULL;
  return FindTopLevel(pi_.dwProcessId, L"#32770", true);
}

bool Program::HasExited() const {
  return pi_.hProcess && WaitForSingleObject(pi_.hProcess, 0) == WAIT_OBJECT_0;
}

void Program::SendFromWorker(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Message* m = new Message{hwnd, message, wParam, lParam};
  HANDLE h = CreateThread(NULL, 0, SendMessageWorker, m, 0, NULL);
  if (h) workers_.push_back(h);
  else delete m;
}

int Program::PendingWorkers() const {
  int n = 0;
  for (HANDLE h : workers_)
    if (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) n++;
  return n;
}

Program::Snapshot Program::Take() const {
  Snapshot s;
  s.exited = HasExited();
  s.mainExists = main_ && IsWindow(main_);
  s.mainVisible = s.mainExists && IsWindowVisible(main_);
  s.mainIconic = s.mainExists && IsIconic(main_);
  s.box = OpenBox();
  s.pending = PendingWorkers();
  return s;
}

bool Program::Settled(const Snapshot& s) const {
  if (s.exited) return true;
  if (!s.mainExists) return false;  // destroyed: the process is on its way out
  if (s.box) return Ping(s.box);    // waiting for the learner in the box
  if (s.pending > 0 || !s.mainVisible) return false;
  return Ping(main_) && !NeedsPaint(main_);
}

bool Program::WaitPainted(HWND hwnd) const {
  DWORD start = GetTickCount();
  int stable = 0;
  while (stable < kStablePolls) {
    if (GetTickCount() - start > kIdleTimeoutMs) return false;
    stable = IsWindow(hwnd) && !NeedsPaint(hwnd) ? stable + 1 : 0;
    Sleep(kPollMs);
  }
  return true;
}

bool Program::WaitIdle(std::string* error) {
  DWORD start = GetTickCount();
  Snapshot last;
  int stable = 0;
  for (;;) {
    Snapshot now = Take();
    bool settled = Settled(now);
    if (settled && now.exited) return true;
    stable = settled && now == last ? stable + 1 : (settled ? 1 : 0);
    if (stable >= kStablePolls) return true;
    if (GetTickCount() - start > kIdleTimeoutMs) {
      *error = "the program did not become idle within " + std::to_string(kIdleTimeoutMs) + " ms";
      return false;
    }
    last = now;
    Sleep(kPollMs);
  }
}

bool Program::WaitExit(DWORD timeoutMs, DWORD* code) {
  if (!pi_.hProcess || WaitForSingleObject(pi_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  return GetExitCodeProcess(pi_.hProcess, code) != 0;
}

std::string Program::WhyNoWindow() const {
  DWORD code;
  if (HasExited() && GetExitCodeProcess(pi_.hProcess, &code))
    return "the program has ended with exit code " + ShowExitCode(code);
  return "the main window is gone";
}

void Program::Kill() {
  if (pi_.hProcess && !HasExited()) {
    TerminateProcess(pi_.hProcess, 255);
    WaitForSingleObject(pi_.hProcess, 5000);
  }
}

}  // namespace wine
