// What the process tests share: the built program started with fork and exec
// in a folder of its own with a small question file, its environment set for
// the case, its standard error read through a pipe; the bounded waits for it;
// an Xvfb display of the test's own.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Bounds of the waits: a run that takes longer has hung.
constexpr int kStartMs = 10000;
constexpr int kEndMs = 5000;

struct ProgramRun {
  pid_t pid = -1;
  int errFd = -1;
  std::string folder;
  std::string err;
};

// Starts the program with `set` added to the environment (NAME=VALUE) and the
// names in `unset` taken out; SIGINT back to its default, as in a terminal.
// With `readerGone` its stderr is a pipe that nobody reads any more, as when
// the terminal or the log reader it was started from has gone. With a
// `descriptorLimit` it starts with stdin, stdout and stderr alone and may
// hold no more descriptors than that, as under `ulimit -n`.
ProgramRun Start(const std::vector<std::string>& set, const std::vector<std::string>& unset,
                 bool readerGone = false, int descriptorLimit = 0);

// The SDL drivers that need no display and no sound device.
std::vector<std::string> Headless();

// Reads what the program wrote to stderr so far, waiting up to `ms` for more.
void ReadErr(ProgramRun* run, int ms);

// True once the program has its question file open: its window exists and
// its signal handling is in place.
bool HasQuestionFileOpen(pid_t pid);

bool WaitFor(bool (*ready)(pid_t), pid_t pid, int ms);

// The wait status once the process has ended, or -1 (after killing it) when
// it has not ended within the bound.
int WaitEnd(ProgramRun* run, int ms);

void Clean(ProgramRun* run);

int Lines(const std::string& text);

// An X display of its own (Xvfb, on a number it picks), for the cases that
// need a real display; display -1 when Xvfb could not start.
struct XServer {
  pid_t pid = -1;
  int display = -1;
};

XServer StartXvfb();
void StopXvfb(XServer* x);
