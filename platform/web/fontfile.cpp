// The font file in a web page, read from the page's store of it
// (web/fontstore.js) rather than from the program's file system: the page
// fetches the file's blocks by byte ranges as they are first needed, so a
// read of a block not yet on the page waits (ASYNCIFY) while the page fetches
// it. FreeType reads through it as through the desktop's block cache.
#include "fontfile.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

namespace layer {

struct CachedFontFile {
  int64_t size = 0;
};

namespace {

// clang-format off
EM_JS(double, PageFontSize, (const char* path), {
  const font = Module['vantorelFont'];
  return font && font.path === UTF8ToString(path) ? font.store.size : -1;
});
EM_JS(int, PageFontHas, (double offset, double count), {
  return Module['vantorelFont'].store.has(offset, count) ? 1 : 0;
});
EM_ASYNC_JS(int, PageFontFetch, (double offset, double count), {
  return (await Module['vantorelFont'].store.want(offset, count)) ? 1 : 0;
});
EM_JS(void, PageFontCopy, (double offset, double count, void* out), {
  Module['vantorelFont'].store.copy(offset, count, HEAPU8, out);
});
// clang-format on

}  // namespace

CachedFontFile* OpenFontFile(const char* path) {
  const double size = PageFontSize(path);
  if (size <= 0) return nullptr;
  auto* file = new CachedFontFile;
  file->size = static_cast<int64_t>(size);
  return file;
}

int64_t FontFileSize(const CachedFontFile* f) { return f->size; }

size_t ReadFontFile(CachedFontFile* f, int64_t offset, void* out, size_t count) {
  if (offset < 0 || offset > f->size) return 0;
  const int64_t wanted = std::min<int64_t>(static_cast<int64_t>(count), f->size - offset);
  if (wanted <= 0) return 0;
  const double at = static_cast<double>(offset), n = static_cast<double>(wanted);
  if (!PageFontHas(at, n) && !PageFontFetch(at, n)) return 0;
  PageFontCopy(at, n, out);
  return static_cast<size_t>(wanted);
}

void CloseFontFile(CachedFontFile* f) { delete f; }

}  // namespace layer
