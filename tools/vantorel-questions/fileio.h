// The files of a command: its IN OUT operands, a file read whole, an output
// file written so that no reader ever sees part of it (the bytes go to a
// temporary name beside it, which is then renamed), and what a command says
// when a file cannot be read or written.
#pragma once

#include "tools/vantorel-questions/commands.h"

#include <cstdint>
#include <cstdio>
#include <string>

// The operands IN OUT of a converting command: two, the first no option.
bool IsInputAndOutput(const Arguments& args);

// Whether two names lead to one existing file ("a" and "./a", a link):
// false when either cannot be opened.
bool IsSameFile(const std::string& a, const std::string& b);

// A command's refusal to write over its input (named `what` in the message,
// "問題ファイル" say): true, having said so, when out is in.
bool RefusesInputAsOutput(const std::string& in, const std::string& out, const char* what);

// Reads a regular file whole into *bytes; false with errno set otherwise (a
// folder, a device, a file that cannot be opened or read).
bool ReadWholeFile(const std::string& path, std::string* bytes);

// An input read a chunk at a time, which the importers read through twice:
// a file, or (for the fuzz targets) bytes in memory. A workbook's zip is read
// where its directory points, so the next chunk may start anywhere.
class ChunkSource {
 public:
  virtual ~ChunkSource() = default;
  // The next chunk into *chunk; false at the end or on a read error (failed() then).
  virtual bool Next(std::string* chunk) = 0;
  // Back to the input's start.
  virtual void Rewind() = 0;
  // The next chunk starts at `offset`; false past the end or on a read error.
  virtual bool Seek(uint64_t offset) = 0;
  // The input's length in bytes.
  virtual uint64_t Size() = 0;
  virtual bool failed() const = 0;
};

// A regular file read in chunks of at most 64 KiB, for an input that need not be held whole.
class FileChunks : public ChunkSource {
 public:
  FileChunks() = default;
  FileChunks(const FileChunks&) = delete;
  FileChunks& operator=(const FileChunks&) = delete;
  ~FileChunks() override;
  // false with errno set, as ReadWholeFile.
  bool Open(const std::string& path);
  bool Next(std::string* chunk) override;
  void Rewind() override;
  bool Seek(uint64_t offset) override;
  uint64_t Size() override;
  bool failed() const override;

 private:
  std::FILE* f_ = nullptr;
  bool seekFailed_ = false;
};

// Says on stderr why path could not be read (errno) and returns 2.
int CannotRead(const std::string& path);

// false, with errno set and no file left behind, when it cannot be written.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// WriteWholeFile for a command's output: 0, or 2 (the exit code of an I/O
// error) after saying on stderr why the file could not be written.
int WriteOutputFile(const std::string& path, const std::string& bytes);
