// The program as a process: started with fork and exec in a folder of its own
// with a small question file, its environment set for each case, its standard
// error read through a pipe. SIGINT and SIGTERM end it, as its close box
// would, and then by that signal, also when the session's bus has gone;
// without a display it says so in one line and fails at once; without a
// Japanese font it says once which package gives one and runs on.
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

// Bounds of the waits: a run that takes longer has hung.
constexpr int kStartMs = 10000;
constexpr int kEndMs = 5000;

struct ProgramRun {
  pid_t pid = -1;
  int errFd = -1;
  std::string folder;
  std::string err;
};

std::string MakeFolder() {
  char dir[] = "/tmp/vantorel-process-XXXXXX";
  if (!mkdtemp(dir)) return "";
  std::ofstream(std::string(dir) + "/programdata.txt") << "#1,2,1\nQ\nA\nB\n";
  return dir;
}

// Starts the program with `set` added to the environment (NAME=VALUE) and the
// names in `unset` taken out; SIGINT back to its default, as in a terminal.
// With `readerGone` its stderr is a pipe that nobody reads any more, as when
// the terminal or the log reader it was started from has gone. With a
// `descriptorLimit` it starts with stdin, stdout and stderr alone and may
// hold no more descriptors than that, as under `ulimit -n`.
ProgramRun Start(const std::vector<std::string>& set, const std::vector<std::string>& unset,
                 bool readerGone = false, int descriptorLimit = 0) {
  ProgramRun run;
  run.folder = MakeFolder();
  int fds[2];
  if (run.folder.empty() || pipe(fds) != 0) return run;
  if (readerGone) {
    close(fds[0]);
    fds[0] = open("/dev/null", O_RDONLY);
  }
  run.pid = fork();
  if (run.pid == 0) {
    close(fds[0]);
    dup2(fds[1], STDERR_FILENO);
    if (descriptorLimit > 0) {
      for (int fd = 3; fd < 1024; fd++) close(fd);
      rlimit limit = {static_cast<rlim_t>(descriptorLimit), static_cast<rlim_t>(descriptorLimit)};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    signal(SIGINT, SIG_DFL);
    if (chdir(run.folder.c_str()) != 0) _exit(126);
    for (const std::string& name : unset) unsetenv(name.c_str());
    for (const std::string& pair : set) putenv(strdup(pair.c_str()));
    execl(VANTOREL_PROGRAM, VANTOREL_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  run.errFd = fds[0];
  fcntl(run.errFd, F_SETFL, O_NONBLOCK);
  return run;
}

std::vector<std::string> Headless() {
  return {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
}

// Reads what the program wrote to stderr so far, waiting up to `ms` for more.
void ReadErr(ProgramRun* run, int ms) {
  pollfd p = {run->errFd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return;
  char buf[4096];
  ssize_t n;
  while ((n = read(run->errFd, buf, sizeof buf)) > 0) run->err.append(buf, static_cast<size_t>(n));
}

// True once the program has its question file open: its window exists and
// its signal handling is in place.
bool HasQuestionFileOpen(pid_t pid) {
  std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
  DIR* d = opendir(fdDir.c_str());
  if (!d) return false;
  bool found = false;
  while (dirent* e = readdir(d)) {
    char target[4096];
    ssize_t n = readlink((fdDir + "/" + e->d_name).c_str(), target, sizeof target - 1);
    if (n <= 0) continue;
    target[n] = '\0';
    if (strstr(target, "programdata.txt")) found = true;
  }
  closedir(d);
  return found;
}

bool WaitFor(bool (*ready)(pid_t), pid_t pid, int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (ready(pid)) return true;
    usleep(10 * 1000);
  }
  return false;
}

// The wait status once the process has ended, or -1 (after killing it) when
// it has not ended within the bound.
int WaitEnd(ProgramRun* run, int ms) {
  int status = 0;
  for (int waited = 0; waited < ms; waited += 10) {
    ReadErr(run, 0);
    if (waitpid(run->pid, &status, WNOHANG) == run->pid) {
      ReadErr(run, 0);
      return status;
    }
    usleep(10 * 1000);
  }
  kill(run->pid, SIGKILL);
  waitpid(run->pid, &status, 0);
  return -1;
}

void Clean(ProgramRun* run) {
  if (run->errFd >= 0) close(run->errFd);
  unlink((run->folder + "/programdata.txt").c_str());
  rmdir(run->folder.c_str());
}

int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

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

// An X display of its own (Xvfb, on a number it picks), for the cases that
// need a real display; display -1 when Xvfb could not start.
struct XServer {
  pid_t pid = -1;
  int display = -1;
};

XServer StartXvfb() {
  XServer x;
  int fds[2];
  if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0) return x;
  x.pid = fork();
  if (x.pid == 0) {
    close(fds[0]);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDERR_FILENO);
    std::string fd = std::to_string(fds[1]);
    execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
          "-nolisten", "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  pollfd p = {fds[0], POLLIN, 0};
  char number[16] = {};
  if (poll(&p, 1, kStartMs) > 0 && read(fds[0], number, sizeof number - 1) > 0 &&
      number[0] >= '0' && number[0] <= '9')
    x.display = atoi(number);
  close(fds[0]);
  return x;
}

void StopXvfb(XServer* x) {
  if (x->pid <= 0) return;
  kill(x->pid, SIGTERM);
  waitpid(x->pid, nullptr, 0);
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
