// A picture's .bmp file made again from the table of pictures that the build
// embeds (each one's DIB, the file without its 14-byte header): the header
// is written in front, with the offset of the pixels after the colour table.
#include "tools/vantorel-questions/picturefile.h"

#include "layer/resources.h"
#include "tools/vantorel-questions/pictures.h"

#include "resources/picture_list.h"

#include <cstdint>
#include <cstring>

namespace {

uint32_t Read32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Append32(std::string* s, uint32_t v) {
  for (int i = 0; i < 4; i++) *s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

std::string PictureFileBytes(const std::string& name) {
  const PictureListEntry* entry = FindPicture(name);
  if (entry == nullptr) return "";
  for (const EmbeddedBitmap* b = embedded_bitmaps; b->name != nullptr; b++) {
    if (std::strcmp(b->name, entry->name) != 0 || b->size < 40) continue;
    uint32_t headerSize = Read32(b->dib);
    unsigned bitCount = b->dib[14] | (b->dib[15] << 8);
    uint32_t colours = Read32(b->dib + 32);
    if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
    const uint32_t fileHeaderSize = 14;
    std::string file = "BM";
    Append32(&file, fileHeaderSize + static_cast<uint32_t>(b->size));
    Append32(&file, 0);
    Append32(&file, fileHeaderSize + headerSize + 4 * colours);
    file.append(reinterpret_cast<const char*>(b->dib), b->size);
    return file;
  }
  return "";
}
