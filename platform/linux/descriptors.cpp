// How many file descriptors the process has left. The display's connection,
// fontconfig's files and iconv's converter module each need one; with too
// few free they fail in ways that would otherwise be blamed on a missing
// display, font or converter, so their diagnostics ask here first.
#include "descriptors.h"
#include "warn.h"

#include <dirent.h>
#include <sys/resource.h>

namespace layer {
namespace {

// Fewer free than this and opening the display or the fonts fails: measured
// on X11, the program needs five more than the three it starts with.
constexpr long kFewDescriptors = 8;

}  // namespace

bool WarnIfFewDescriptors(const char* toDoWhat) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return false;
  long open = 0;
  if (DIR* fds = opendir("/proc/self/fd")) {
    while (dirent* e = readdir(fds))
      if (e->d_name[0] != '.') ++open;
    closedir(fds);
    --open;  // the listing's own
  } else {
    open = static_cast<long>(limit.rlim_cur);  // not even one left to look with
  }
  // Descriptors opened before the limit was lowered may exceed it.
  const long free = open < static_cast<long>(limit.rlim_cur) ? limit.rlim_cur - open : 0;
  if (free >= kFewDescriptors) return false;
  Warn("too few file descriptors free (%ld of a limit of %ld) to %s; raise the limit (ulimit -n)",
       free, static_cast<long>(limit.rlim_cur), toDoWhat);
  return true;
}

}  // namespace layer
