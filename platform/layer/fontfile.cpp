// The font file read through a small cache of 4 KB blocks. FreeType reads a
// glyph's few bytes at every shaping and rendering; through a file stream
// each read cost a seek and a fresh 4 KB read (over a thousand system calls
// for one new question), and a memory mapping kept every page ever touched
// resident (some 600 KB of a 6 MB font just to open it). Here the last blocks
// read stay in memory, the rest is read again with pread when needed.
#include "fontfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace layer {
namespace {

constexpr int64_t kBlockSize = 4096;
constexpr int kBlocks = 32;  // 128 KB: a screen's glyphs mostly stay in it

struct Block {
  int64_t offset = -1;  // where in the file, or -1 for an empty block
  unsigned long lastUse = 0;
  char bytes[kBlockSize];
};

}  // namespace

struct CachedFontFile {
  int fd = -1;
  int64_t size = 0;
  unsigned long uses = 0;
  Block blocks[kBlocks];
};

namespace {


// The block holding `offset`, read in place of the least recently used one
// when none holds it; null on a read error.
const Block* BlockAt(CachedFontFile& f, int64_t offset) {
  const int64_t start = offset - offset % kBlockSize;
  Block* victim = &f.blocks[0];
  for (Block& b : f.blocks) {
    if (b.offset == start) {
      b.lastUse = ++f.uses;
      return &b;
    }
    if (b.lastUse < victim->lastUse) victim = &b;
  }
  const int64_t length = std::min(kBlockSize, f.size - start);
  if (pread(f.fd, victim->bytes, static_cast<size_t>(length), start) != length) {
    victim->offset = -1;
    return nullptr;
  }
  victim->offset = start;
  victim->lastUse = ++f.uses;
  return victim;
}

}  // namespace

CachedFontFile* OpenFontFile(const char* path) {
  auto file = std::make_unique<CachedFontFile>();
  file->fd = open(path, O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (file->fd < 0 || fstat(file->fd, &st) != 0) {
    if (file->fd >= 0) close(file->fd);
    return nullptr;
  }
  file->size = st.st_size;
  return file.release();
}

int64_t FontFileSize(const CachedFontFile* f) { return f->size; }

size_t ReadFontFile(CachedFontFile* file, int64_t offset, void* out, size_t count) {
  CachedFontFile& f = *file;
  if (offset < 0 || offset > f.size) return 0;
  const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(count), f.size - offset);
  int64_t done = 0;
  while (done < wanted) {
    const Block* b = BlockAt(f, offset + done);
    if (!b) break;
    const int64_t in = (offset + done) - b->offset;
    const int64_t n = std::min(kBlockSize - in, wanted - done);
    std::memcpy(static_cast<char*>(out) + done, b->bytes + in, static_cast<size_t>(n));
    done += n;
  }
  return static_cast<size_t>(done);
}

void CloseFontFile(CachedFontFile* f) {
  close(f->fd);
  delete f;
}

}  // namespace layer
