// Whole-file writing through a temporary name and a rename that replaces
// the target in one step (also when the target is the file being read).
#include "tools/vantorel-questions/writefile.h"

#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/report.h"

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>

namespace {

bool Replace(const std::string& from, const std::string& to) {
#ifdef _WIN32
  // Windows' rename does not replace an existing file; MoveFileEx does.
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  errno = EACCES;
  return false;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".part" + std::to_string(getpid());
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  written = std::fclose(f) == 0 && written;
  if (written && Replace(temporary, path)) return true;
  int error = errno;
  std::remove(temporary.c_str());
  errno = error;
  return false;
}

int WriteOutputFile(const std::string& path, const std::string& bytes) {
  if (WriteWholeFile(path, bytes)) return VERDICT_RUNS;
  std::fprintf(stderr, "%s: error: 書き込めません: %s\n", path.c_str(), SystemError(errno).c_str());
  return VERDICT_UNREADABLE;
}

int CannotRead(const std::string& path) {
  std::fprintf(stderr, "%s: error: 読めません: %s\n", path.c_str(), SystemError(errno).c_str());
  return VERDICT_UNREADABLE;
}
