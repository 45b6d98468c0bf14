// The program as a process (started as processrun.h says) in a folder of its own
// with a small question file, its environment set for each case, its standard
// error read through a pipe. SIGINT and SIGTERM end it, as its close box
// would, and then by that signal, also when the session's bus has gone;
// without a display it says so in one line and fails at once; without a
// Japanese font it says once which package gives one and runs on.
#include "processrun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

class Signals : public testing::TestWithParam<int> {};

TEST_P(Signals, EndTheRunningProgramByThatSignal) {
  const int sig = GetParam();
  ProgramRun run = Start(Headless(), {});
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(WaitFor(HasQuestionFileOpen, run.pid, kStartMs)) << "the program never opened its file";
  kill(run.pid, sig);
  int status = WaitEnd(&run, kEndMs);
  ASSERT_NE(status, -1) << "still running " << kEndMs << " ms after " << strsignal(sig);
  EXPECT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), sig);
  }
  EXPECT_EQ(run.err, "");
  Clean(&run);
}

INSTANTIATE_TEST_SUITE_P(IntAndTerm, Signals, testing::Values(SIGINT, SIGTERM),
                         [](const testing::TestParamInfo<int>& p) {
                           return std::string(p.param == SIGINT ? "SIGINT" : "SIGTERM");
                         });

// A session bus named in the environment but gone (its daemon ended): the
// program's try to join the accessibility bus fails quietly, and the program
// runs and ends as it does without any bus.
TEST(GoneSessionBus, TheProgramRunsOnQuietlyAndEndsBySignal) {
  std::vector<std::string> env = Headless();
  env.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/vantorel-test-bus");
  ProgramRun run = Start(env, {"AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE"});
  ASSERT_GT(run.pid, 0);
  ASSERT_TRUE(WaitFor(HasQuestionFileOpen, run.pid, kStartMs)) << "the program never opened its file";
  ReadErr(&run, 500);  // the join is tried once the program first waits
  kill(run.pid, SIGTERM);
  int status = WaitEnd(&run, kEndMs);
  ASSERT_NE(status, -1) << "still running " << kEndMs << " ms after SIGTERM";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
  EXPECT_EQ(run.err, "");
  Clean(&run);
}

TEST(NoDisplay, OneLineOnStderrAndAFailureAtOnce) {
  ProgramRun run = Start({"SDL_AUDIODRIVER=dummy"},
                  {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR"});
  ASSERT_GT(run.pid, 0);
  int status = WaitEnd(&run, kEndMs);
  ASSERT_NE(status, -1) << "still running without a display";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
  Clean(&run);
}

TEST(NoJapaneseFont, SaysOnceWhichPackageGivesOneAndRunsOn) {
  std::vector<std::string> env = Headless();
  env.push_back(std::string("FONTCONFIG_FILE=") + VANTOREL_LATIN_FONTS);
  ProgramRun run = Start(env, {});
  ASSERT_GT(run.pid, 0);
  // The font is looked for at the first paint, at start.
  for (int waited = 0; waited < kStartMs && run.err.find('\n') == std::string::npos; waited += 100)
    ReadErr(&run, 100);
  ASSERT_TRUE(WaitFor(HasQuestionFileOpen, run.pid, kStartMs));
  kill(run.pid, SIGTERM);
  int status = WaitEnd(&run, kEndMs);
  ASSERT_NE(status, -1);
  EXPECT_TRUE(WIFSIGNALED(status)) << "it ran on until the signal";
  EXPECT_EQ(Lines(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("fonts-ipafont-gothic"), std::string::npos) << run.err;
  Clean(&run);
}

// The processes whose environment holds `mark` (NAME=VALUE): those that the
// program started, which inherited it.
std::vector<std::string> ProcessesMarked(const std::string& mark) {
  std::vector<std::string> found;
  DIR* proc = opendir("/proc");
  if (!proc) return found;
  while (dirent* e = readdir(proc)) {
    pid_t pid = atoi(e->d_name);
    if (pid <= 0) continue;
    std::ifstream environ("/proc/" + std::to_string(pid) + "/environ");
    std::string variable;
    bool marked = false;
    while (std::getline(environ, variable, '\0')) marked = marked || variable == mark;
    if (!marked) continue;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    found.push_back(name + " (" + std::to_string(pid) + ")");
  }
  closedir(proc);
  return found;
}

// On a display whose session has no D-Bus bus, the program starts none: a
// bus that libdbus launched (dbus-launch) would live on after it, one more
// at every run.
TEST(NoSessionBus, TheProgramLeavesNoBusBehind) {
  XServer x = StartXvfb();
  if (x.display < 0) {
    StopXvfb(&x);
    GTEST_SKIP() << "no Xvfb to start";
  }
  // What the program starts inherits this mark, by which it is found.
  const std::string mark = "VANTOREL_PROCESS_TEST=" + std::to_string(getpid());
  ProgramRun run = Start({"DISPLAY=:" + std::to_string(x.display), "SDL_AUDIODRIVER=dummy", mark},
                         {"DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER",
                          "WAYLAND_DISPLAY"});
  ASSERT_GT(run.pid, 0);
  const bool opened = WaitFor(HasQuestionFileOpen, run.pid, kStartMs);
  usleep(500 * 1000);
  kill(run.pid, SIGTERM);
  EXPECT_NE(WaitEnd(&run, kEndMs), -1);
  EXPECT_TRUE(opened) << "the program never opened its file; it said: " << run.err;
  std::vector<std::string> left = ProcessesMarked(mark);
  EXPECT_TRUE(left.empty()) << "left behind: " << testing::PrintToString(left);
  // A bus that was started is ended here, by its own process number.
  for (const std::string& p : left) kill(atoi(p.c_str() + p.find('(') + 1), SIGKILL);
  StopXvfb(&x);
  Clean(&run);
}

// With few file descriptors left (ulimit -n), what needs one fails: the
// program says that descriptors are short, not that the display, the fonts
// or the converter are missing. A limit of 4 leaves one for the display's
// connection; 6 opens the display but leaves too few for the fonts.
TEST(FewDescriptors, TheDiagnosticSaysWhatIsShort) {
#ifdef VANTOREL_SANITIZED
  GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own";
#endif
  XServer x = StartXvfb();
  if (x.display < 0) {
    StopXvfb(&x);
    GTEST_SKIP() << "no Xvfb to start";
  }
  struct Case {
    int limit;
    const char* said;    // in one of the program's lines on stderr
    const char* wrong;   // in no line
  };
  const Case cases[] = {{4, "to open the display", "no display"},
                        {6, "to read the fonts", "install fonts-ipafont-gothic"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("ulimit -n " + std::to_string(c.limit));
    ProgramRun run = Start({"DISPLAY=:" + std::to_string(x.display), "SDL_AUDIODRIVER=dummy",
                            "DBUS_SESSION_BUS_ADDRESS=disabled:"},
                           {"XDG_RUNTIME_DIR", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY"}, false,
                           c.limit);
    ASSERT_GT(run.pid, 0);
    for (int waited = 0; waited < kStartMs && run.err.find(c.said) == std::string::npos;
         waited += 100)
      ReadErr(&run, 100);
    kill(run.pid, SIGTERM);
    EXPECT_NE(WaitEnd(&run, kEndMs), -1);
    // The program's own lines begin with its name (fontconfig writes its own):
    // each says that descriptors are short.
    int own = 0;
    for (size_t at = run.err.find("vantorel: "); at != std::string::npos;
         at = run.err.find("vantorel: ", at + 1)) {
      ++own;
      std::string line = run.err.substr(at, run.err.find('\n', at) - at);
      EXPECT_NE(line.find("too few file descriptors"), std::string::npos) << line;
    }
    EXPECT_GT(own, 0) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(c.wrong), std::string::npos) << run.err;
    Clean(&run);
  }
  StopXvfb(&x);
}

// The missing-font line is the program's first diagnostic; written to a pipe
// without a reader it must be dropped, and the program must run on.
TEST(BrokenStderr, ADiagnosticNobodyReadsIsDroppedAndTheProgramRunsOn) {
  std::vector<std::string> env = Headless();
  env.push_back(std::string("FONTCONFIG_FILE=") + VANTOREL_LATIN_FONTS);
  ProgramRun run = Start(env, {}, true);
  ASSERT_GT(run.pid, 0);
  // The font line comes with the first paint, about when the file is opened;
  // the run goes on for two seconds after that.
  int status = 0;
  pid_t ended = 0;
  int opened = -1;
  for (int waited = 0; waited < kStartMs && ended == 0; waited += 10) {
    if (opened < 0 && HasQuestionFileOpen(run.pid)) opened = waited;
    if (opened >= 0 && waited - opened > 2000) break;
    ended = waitpid(run.pid, &status, WNOHANG);
    usleep(10 * 1000);
  }
  if (ended == run.pid) {
    ADD_FAILURE() << "the program ended by itself: "
                  << (WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "exit");
    Clean(&run);
    return;
  }
  ASSERT_GE(opened, 0) << "the program never opened its file";
  kill(run.pid, SIGTERM);
  status = WaitEnd(&run, kEndMs);
  ASSERT_NE(status, -1);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM) << strsignal(WTERMSIG(status));
  Clean(&run);
}

}  // namespace
