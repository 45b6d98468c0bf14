// The process tests' shared helpers (processrun.h): starting the program,
// reading its stderr, waiting for it, and an Xvfb display of the test's own.
#include "processrun.h"

#include <X11/Xlib.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string MakeFolder() {
  char dir[] = "/tmp/vantorel-process-XXXXXX";
  if (!mkdtemp(dir)) return "";
  std::ofstream(std::string(dir) + "/programdata.txt") << "#1,2,1\nQ\nA\nB\n";
  return dir;
}

}  // namespace

ProgramRun Start(const std::vector<std::string>& set, const std::vector<std::string>& unset,
                 bool readerGone, int descriptorLimit) {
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

void ReadErr(ProgramRun* run, int ms) {
  pollfd p = {run->errFd, POLLIN, 0};
  if (poll(&p, 1, ms) <= 0) return;
  char buf[4096];
  ssize_t n;
  while ((n = read(run->errFd, buf, sizeof buf)) > 0) run->err.append(buf, static_cast<size_t>(n));
}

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


namespace {

// One Xvfb, on the first display number it finds free, which it writes on a
// pipe; -1 in x.display when it said none.
XServer LaunchXvfb() {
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

bool Ended(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

}  // namespace

// Xvfb writes its display number before it has locked that display: with
// several started at once (the tests run in parallel), one may then find the
// display taken and end, after a client has even reached the other server
// of that number. So a server counts once a client got through and it still
// runs; else another is started.
XServer StartXvfb() {
  for (int attempt = 0; attempt < 5; attempt++) {
    XServer x = LaunchXvfb();
    if (x.pid <= 0) return x;
    bool ended = false;
    if (x.display >= 0) {
      const std::string name = ":" + std::to_string(x.display);
      for (int waited = 0; waited < kStartMs && !(ended = Ended(x.pid)); waited += 10) {
        if (Display* d = XOpenDisplay(name.c_str())) {
          XCloseDisplay(d);
          usleep(100 * 1000);  // a server that lost the display ends at once
          if (!(ended = Ended(x.pid))) return x;
          break;
        }
        usleep(10 * 1000);
      }
    }
    if (ended) x.pid = -1;  // reaped already
    StopXvfb(&x);
  }
  return XServer{};
}

void StopXvfb(XServer* x) {
  if (x->pid <= 0) return;
  kill(x->pid, SIGTERM);
  waitpid(x->pid, nullptr, 0);
}
