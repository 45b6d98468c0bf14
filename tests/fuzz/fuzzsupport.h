// What the fuzz targets share: the check that ends a run with its reason
// (libFuzzer keeps the input), and the question file as an in-memory stream.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

inline void Require(bool ok, const char* what, const std::string& detail = "") {
  if (ok) return;
  fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
  abort();
}

// An in-memory stream over the input, read as the quiz reads its file.
struct MemoryFile {
  explicit MemoryFile(std::string bytes) : copy(std::move(bytes)) {
    copy.reserve(1);  // a buffer to point at even for an empty file
    fp = fmemopen(&copy[0], copy.size(), "rb");
    Require(fp != NULL, "fmemopen failed");
  }
  ~MemoryFile() { fclose(fp); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::string copy;
  FILE* fp = nullptr;
};
