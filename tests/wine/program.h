// The quiz under test: one vantorel.exe process started in its own working
// folder, its main window, and the waits that tell when it is idle again.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wine {

class Program {
 public:
  ~Program();

  // Starts the program with folder as its current directory and waits,
  // bounded, until its window of class MAIN_CLASS_NAME exists and it is idle.
  bool Start(const std::string& exe, const std::string& folder, std::string* error);

  HWND Main() const { return main_; }
  DWORD ThreadId() const { return pi_.dwThreadId; }
  bool HasExited() const;

  // Sends a message to a window of the program from a second thread. Unlike
  // a post, a send ends when the program has handled the message, which tells
  // the driver that a command is over; the second thread keeps a message box
  // opened meanwhile from holding up the driver.
  void SendFromWorker(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // Waits, bounded, until the program has finished reacting: every message
  // sent from a worker has been handled or a message box is waiting for the
  // learner, nothing is left to paint, and the state stays the same for a
  // moment; or the program has ended.
  bool WaitIdle(std::string* error);

  // Waits, bounded, until hwnd and its children have nothing left to paint
  // for a few polls in a row: a message box answers before its text is
  // painted, and a screenshot must not come between.
  bool WaitPainted(HWND hwnd) const;

  // The visible message box of the program, or NULL.
  HWND OpenBox() const;

  // Waits, bounded, for the process to end and gives its exit code.
  bool WaitExit(DWORD timeoutMs, DWORD* code);

  // "the main window is gone", with the exit code once the process has ended.
  std::string WhyNoWindow() const;

  // Ends the process if it still runs.
  void Kill();

 private:
  struct Snapshot;
  Snapshot Take() const;
  bool Settled(const Snapshot& s) const;
  int PendingWorkers() const;
  HWND FindMainWindow() const;

  PROCESS_INFORMATION pi_ = {};
  HWND main_ = NULL;
  std::vector<HANDLE> workers_;
};

// A path as Windows spells it: a Unix path "/x/y" becomes "Z:\x\y", the
// drive at which Wine shows the Unix root.
std::string WindowsPath(const std::string& path);

// An exit code for the report; a Windows exception code also in hex.
std::string ShowExitCode(DWORD code);

// The reverse, for the report: "Z:\x\y" becomes "/x/y".
std::string UnixPath(const std::string& path);

}  // namespace wine
