// What the fuzz targets of the author's importers share: the input as a chunk
// source cut where the fuzzer says, an import run with its diagnostics
// caught, and the judgement of the question file an import would write.
#pragma once

#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/imports.h"
#include "tools/vantorel-questions/questionset.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Bytes in memory handed out `chunk` bytes at a time.
class MemoryChunks : public ChunkSource {
 public:
  MemoryChunks(const std::string& bytes, size_t chunk) : bytes_(bytes), chunk_(chunk) {}
  bool Next(std::string* chunk) override;
  void Rewind() override { at_ = 0; }
  bool Seek(uint64_t offset) override;
  uint64_t Size() override { return bytes_.size(); }
  bool failed() const override { return false; }

 private:
  const std::string& bytes_;
  size_t chunk_;
  size_t at_ = 0;
};

// The input's first byte picks the chunk size (1 to 128 bytes, or the 64 KiB
// of a file's chunks); the rest is the file.
size_t ChunkSizeOf(const uint8_t* data, size_t size);

// One run of an importer's core: its exit code, its diagnostics, its blocks.
struct ImportRun {
  int code = 0;
  std::string diagnostics;
  std::vector<QuestionBlock> blocks;
};

ImportRun ImportInChunks(ImportCore core, const std::string& bytes, size_t chunk);

// A file of the process's own in the temporary folder, named by `what`.
std::string ScratchPath(const std::string& what);

// Catches what is written to stderr while it lives.
class CaughtStderr {
 public:
  CaughtStderr();
  ~CaughtStderr();
  CaughtStderr(const CaughtStderr&) = delete;
  CaughtStderr& operator=(const CaughtStderr&) = delete;
  // What was written; stderr is the process's own again afterwards.
  std::string Text();

 private:
  int saved_ = -1;
  std::FILE* file_ = nullptr;
};

// The import read in the fuzzer's chunks must say and give what it says and
// gives read in a file's chunks; what it accepts must make a question file
// that `check` passes and that loads back to the very blocks.
void CheckImport(ImportCore core, const uint8_t* data, size_t size);

// Two runs of one input must end alike: the same exit code and diagnostics.
void CheckSameRuns(const ImportRun& run, const ImportRun& other, const std::string& how);
// A run's end as CheckImport holds it: 0 or 1, an error said for 1, and for
// 0 a question file that `check` passes and that loads back to the blocks.
void CheckRun(const ImportRun& run);
