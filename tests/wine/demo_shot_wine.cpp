// Shoots the layer's demo window (tests/platform/demo.cpp, cross-built as
// layer_demo.exe) under Wine: starts it, waits until its window is shown,
// idle and painted, saves what the screen shows of its client area, and
// closes it. compare_screens compares the shot with the demo on our layer.
//
// Usage: demo_shot_wine LAYER_DEMO_EXE OUT_BMP
#include "tests/wine/program.h"
#include "tests/wine/screen.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Bounds of the waits: the demo starts well within a few seconds.
const DWORD kTimeoutMs = 20000;
const DWORD kPollMs = 20;
// Painted this many polls in a row counts as settled.
const int kStablePolls = 5;

struct Search {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK MatchDemo(HWND hwnd, LPARAM lParam) {
  Search* s = (Search*)lParam;
  DWORD owner = 0;
  wchar_t name[64];
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner != s->pid || !IsWindowVisible(hwnd) || GetClassNameW(hwnd, name, 64) == 0 ||
      lstrcmpW(name, L"LAYERDEMO") != 0)
    return TRUE;
  s->found = hwnd;
  return FALSE;
}

BOOL CALLBACK FindUnpainted(HWND hwnd, LPARAM lParam) {
  if (GetUpdateRect(hwnd, NULL, FALSE)) *(bool*)lParam = true;
  return !*(bool*)lParam;
}

// Idle (its message loop answers) with nothing left to paint, it or a child.
bool Settled(HWND hwnd) {
  DWORD_PTR result;
  if (!SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kTimeoutMs, &result))
    return false;
  bool pending = GetUpdateRect(hwnd, NULL, FALSE) != 0;
  if (!pending) EnumChildWindows(hwnd, FindUnpainted, (LPARAM)&pending);
  return !pending;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: %s LAYER_DEMO_EXE OUT_BMP\n", argv[0]);
    return 2;
  }
  const std::string out = wine::WindowsPath(argv[2]);
  std::string command = "\"" + wine::WindowsPath(argv[1]) + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
    fprintf(stderr, "cannot start %s (error %lu)\n", argv[1], GetLastError());
    return 1;
  }
  Search s = {pi.dwProcessId, NULL};
  int stable = 0;
  for (DWORD start = GetTickCount(); stable < kStablePolls; Sleep(kPollMs)) {
    if (GetTickCount() - start > kTimeoutMs) {
      fprintf(stderr, "the demo's window was not shown and painted within %lu ms\n", kTimeoutMs);
      TerminateProcess(pi.hProcess, 1);
      return 1;
    }
    if (!s.found) EnumWindows(MatchDemo, (LPARAM)&s);
    stable = s.found && Settled(s.found) ? stable + 1 : 0;
  }
  bool saved = wine::SaveClientArea(s.found, out);
  PostMessageW(s.found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(pi.hProcess, kTimeoutMs) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (!saved) {
    fprintf(stderr, "cannot shoot the demo's client area into %s\n", argv[2]);
    return 1;
  }
  printf("demo shot: %s\n", argv[2]);
  return 0;
}
