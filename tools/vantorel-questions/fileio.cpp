// A command's files: read whole, and written through a temporary name and a
// rename that replaces the target in one step (also when the target is the
// file being read).
#include "tools/vantorel-questions/fileio.h"

#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/report.h"

#include <sys/stat.h>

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

// Both branches must leave errno telling the reason, since WriteWholeFile hands it on; MoveFileExA
// does not set errno, so a Windows failure is given as EACCES.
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

#ifdef _WIN32
// The volume and index that name a file on Windows, whose stat gives no inode.
bool FileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool got = GetFileInformationByHandle(file, info) != 0;
  CloseHandle(file);
  return got;
}
#endif

}  // namespace

bool RefusesInputAsOutput(const std::string& in, const std::string& out, const char* what) {
  if (!IsSameFile(in, out)) return false;
  std::fprintf(stderr, "%s: error: 出力ファイルが%sと同じです。%sを消さないよう、別の名前にしてください。\n", out.c_str(), what,
               what);
  return true;
}

bool IsSameFile(const std::string& a, const std::string& b) {
#ifdef _WIN32
  BY_HANDLE_FILE_INFORMATION x, y;
  return FileIdentity(a, &x) && FileIdentity(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow;
#else
  struct stat x, y;
  // An inode number is unique only within its device, so both are compared. stat follows symbolic
  // links, and an output that does not exist yet gives false.
  return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
#endif
}

bool IsInputAndOutput(const Arguments& args) {
  return args.size() == 2 && !args[0].empty() && args[0][0] != '-';
}

FileChunks::~FileChunks() {
  if (f_ != nullptr) std::fclose(f_);
}

bool FileChunks::Open(const std::string& path) {
  // Checked before opening, since fopen on a pipe could block, and on Linux it opens a folder for
  // reading without error.
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return false;
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  f_ = std::fopen(path.c_str(), "rb");
  return f_ != nullptr;
}

bool FileChunks::Next(std::string* chunk) {
  chunk->resize(65536);
  size_t got = std::fread(&(*chunk)[0], 1, chunk->size(), f_);
  chunk->resize(got);
  return got > 0;
}

// rewind also clears the stream's error mark, so failed() has to be asked before it; seekFailed_
// stays set.
void FileChunks::Rewind() { std::rewind(f_); }

// 64-bit offsets, so that a file past 2 GiB is still read where asked.
#ifdef _WIN32
#define SeekFile _fseeki64
#define TellFile _ftelli64
#else
#define SeekFile fseeko
#define TellFile ftello
#endif

bool FileChunks::Seek(uint64_t offset) {
  // An offset equal to the size is allowed, and the following Next returns false. If Size fails it
  // returns 0, so a larger offset is refused here with seekFailed_ already set.
  if (offset > Size()) return false;
  if (SeekFile(f_, static_cast<int64_t>(offset), SEEK_SET) == 0) return true;
  seekFailed_ = true;
  return false;
}

// Goes to the end to measure, then back to where reading stood, so a call between two chunks does
// not disturb them.
uint64_t FileChunks::Size() {
  int64_t at = TellFile(f_);
  if (at < 0 || SeekFile(f_, 0, SEEK_END) != 0) {
    seekFailed_ = true;
    return 0;
  }
  int64_t size = TellFile(f_);
  if (size < 0 || SeekFile(f_, at, SEEK_SET) != 0) {
    seekFailed_ = true;
    return 0;
  }
  return static_cast<uint64_t>(size);
}

bool FileChunks::failed() const { return seekFailed_ || std::ferror(f_) != 0; }

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  FileChunks file;
  if (!file.Open(path)) return false;
  // Cleared only once the file is open; after a read error it holds the part read so far.
  bytes->clear();
  std::string chunk;
  while (file.Next(&chunk)) bytes->append(chunk);
  return !file.failed();
}

int CannotRead(const std::string& path) {
  std::fprintf(stderr, "%s: error: 読めません: %s\n", path.c_str(), SystemError(errno).c_str());
  return VERDICT_UNREADABLE;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
  // The process id keeps two running commands from sharing a temporary, and staying in the
  // target's folder spares the rename from crossing file systems: "out.xml" goes through
  // "out.xml.part4711".
  std::string temporary = path + ".part" + std::to_string(getpid());
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first in the condition so that it runs even after a short write; buffered bytes
  // may be written out only here, so its failure counts as well.
  written = std::fclose(f) == 0 && written;
  if (written && Replace(temporary, path)) return true;
  // remove may change errno, and the caller reports the earlier failure.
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
