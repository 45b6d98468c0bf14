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

constexpr Sint64 kBlockSize = 4096;
constexpr int kBlocks = 32;  // 128 KB: a screen's glyphs mostly stay in it

struct Block {
  Sint64 offset = -1;  // where in the file, or -1 for an empty block
  unsigned long lastUse = 0;
  char bytes[kBlockSize];
};

struct CachedFile {
  int fd = -1;
  Sint64 size = 0;
  Sint64 position = 0;
  unsigned long uses = 0;
  Block blocks[kBlocks];
};

CachedFile* FileOf(SDL_RWops* rw) { return static_cast<CachedFile*>(rw->hidden.unknown.data1); }

// The block holding `offset`, read in place of the least recently used one
// when none holds it; null on a read error.
const Block* BlockAt(CachedFile& f, Sint64 offset) {
  const Sint64 start = offset - offset % kBlockSize;
  Block* victim = &f.blocks[0];
  for (Block& b : f.blocks) {
    if (b.offset == start) {
      b.lastUse = ++f.uses;
      return &b;
    }
    if (b.lastUse < victim->lastUse) victim = &b;
  }
  const Sint64 length = std::min(kBlockSize, f.size - start);
  if (pread(f.fd, victim->bytes, static_cast<size_t>(length), start) != length) {
    victim->offset = -1;
    return nullptr;
  }
  victim->offset = start;
  victim->lastUse = ++f.uses;
  return victim;
}

Sint64 SDLCALL Size(SDL_RWops* rw) { return FileOf(rw)->size; }

Sint64 SDLCALL Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  CachedFile& f = *FileOf(rw);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? f.position : f.size;
  if (base + offset < 0) return SDL_SetError("seek before the start of the font file");
  f.position = base + offset;
  return f.position;
}

size_t SDLCALL Read(SDL_RWops* rw, void* out, size_t size, size_t count) {
  CachedFile& f = *FileOf(rw);
  if (size == 0) return 0;
  const Sint64 wanted = std::min<Sint64>(static_cast<Sint64>(size * count), f.size - f.position);
  Sint64 done = 0;
  while (done < wanted) {
    const Block* b = BlockAt(f, f.position + done);
    if (!b) break;
    const Sint64 in = (f.position + done) - b->offset;
    const Sint64 n = std::min(kBlockSize - in, wanted - done);
    std::memcpy(static_cast<char*>(out) + done, b->bytes + in, static_cast<size_t>(n));
    done += n;
  }
  f.position += done;
  return static_cast<size_t>(done) / size;
}

size_t SDLCALL Write(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int SDLCALL Close(SDL_RWops* rw) {
  CachedFile* f = FileOf(rw);
  close(f->fd);
  delete f;
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

SDL_RWops* OpenFontFile(const char* path) {
  auto file = std::make_unique<CachedFile>();
  file->fd = open(path, O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (file->fd < 0 || fstat(file->fd, &st) != 0) {
    if (file->fd >= 0) close(file->fd);
    SDL_SetError("cannot open %s", path);
    return nullptr;
  }
  file->size = st.st_size;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    close(file->fd);
    return nullptr;
  }
  rw->size = Size;
  rw->seek = Seek;
  rw->read = Read;
  rw->write = Write;
  rw->close = Close;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = file.release();
  return rw;
}

}  // namespace layer
