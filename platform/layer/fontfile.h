// The font file as FreeType reads it: through a small cache of blocks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace layer {

struct CachedFontFile;

// The file at `path`, read through a cache that keeps the blocks read last in
// memory, or null when it cannot be opened.
CachedFontFile* OpenFontFile(const char* path);
int64_t FontFileSize(const CachedFontFile* file);
// Up to `count` bytes from `offset`; fewer at the end of the file or on a
// read error.
size_t ReadFontFile(CachedFontFile* file, int64_t offset, void* out, size_t count);
void CloseFontFile(CachedFontFile* file);

}  // namespace layer
