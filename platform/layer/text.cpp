// Text in the user-interface fonts: a Japanese Gothic face (the file that
// fontlookup.cpp finds), rasterised with FreeType at the two sizes the
// reference draws (the system font of controls, the smaller message font of
// message boxes) and blended into a Surface.
//
// As the reference lays the face out, every character takes a fixed cell:
// half an em for a one-byte CP932 character, a whole em for a two-byte one
// and for a control character (its missing-glyph box). The system font's
// glyphs are smoothed in grey levels laid on with the reference's weights;
// the message font's are drawn crisp, without smoothing.
#include "cliprect.h"
#include "fontfile.h"
#include "layer/draw.h"
#include "platform.h"
#include "warn.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include <string>

namespace layer {
namespace {

// Sizes in pixels to the em, measured on the reference in a Japanese locale:
// controls lay text out in 16 px cells (16 px full-width and 8 px half-width
// characters), message boxes in 12 px ones.
int PixelSize(Font f) { return f == Font::kMessage ? 12 : 16; }
// How each font's glyphs are rasterised, measured against the reference's
// screens (any other size, squeeze, hinting or shift tried left more pixels
// different). The system font: the face at 17 px to the em, as its 18 px
// line over the face's Windows ascent plus descent (2203 units of 2048)
// gives 16.7, which the face's hinting rounds to whole pixels; squeezed
// across to 8/9 of that after hinting; smoothed. The message font: 12 px to
// the em, hinted and rendered for a one-bit display.
struct Raster {
  FT_F26Dot6 pixels;  // to the em, in 1/64
  FT_Fixed squeeze;   // across, in 1/65536
  int ascent;         // the baseline below the top of the line
  FT_Int32 load;
  FT_Render_Mode render;
};
Raster RasterOf(Font f) {
  return f == Font::kMessage
             ? Raster{12 * 64, 0x10000, 11, FT_LOAD_TARGET_MONO, FT_RENDER_MODE_MONO}
             : Raster{17 * 64, 0x10000 * 8 / 9, 15, FT_LOAD_DEFAULT, FT_RENDER_MODE_NORMAL};
}

// The one font file, found at the first use and kept for the process; false
// when there is none.
const FontFile* UiFontFile() {
  static FontFile file;
  static bool found = FindUiFontFile(&file);
  return found ? &file : nullptr;
}

// FreeType reads the font file through the cache of blocks of fontfile.h,
// not through its own mapping of the whole file.
unsigned long ReadFontStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                             unsigned long count) {
  auto* file = static_cast<CachedFontFile*>(stream->descriptor.pointer);
  // A read of nothing is a seek, which fails (non-zero) past the end.
  if (count == 0) return offset > static_cast<unsigned long>(FontFileSize(file)) ? 1 : 0;
  return static_cast<unsigned long>(ReadFontFile(file, static_cast<int64_t>(offset), buffer, count));
}
void CloseFontStream(FT_Stream stream) {
  CloseFontFile(static_cast<CachedFontFile*>(stream->descriptor.pointer));
}

// Kept for the process, as the faces are.
FT_Library Library() {
  static FT_Library library = [] () -> FT_Library {
    FT_Library made = nullptr;
    return FT_Init_FreeType(&made) == 0 ? made : nullptr;
  }();
  return library;
}

// The font file as a face rasterised as `f` is, each font with a stream of
// its own; null, after one message on stderr, when it cannot be used.
FT_Face OpenFace(Font f) {
  const FontFile* file = UiFontFile();
  if (file == nullptr) return nullptr;
  CachedFontFile* rw = OpenFontFile(file->path.c_str());
  const int64_t size = rw != nullptr ? FontFileSize(rw) : -1;
  FT_Face face = nullptr;
  if (size > 0 && Library() != nullptr) {
    // FreeType keeps a stream it is given for the face's life and closes it
    // with the face, or at once when the face cannot be opened.
    static FT_StreamRec streams[2];
    FT_StreamRec* stream = &streams[f == Font::kMessage ? 1 : 0];
    stream->size = static_cast<unsigned long>(size);
    stream->descriptor.pointer = rw;
    stream->read = ReadFontStream;
    stream->close = CloseFontStream;
    rw = nullptr;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    if (FT_Open_Face(Library(), &args, file->index, &face) != 0) face = nullptr;
  }
  if (rw != nullptr) CloseFontFile(rw);
  const Raster raster = RasterOf(f);
  if (face != nullptr && FT_Set_Char_Size(face, raster.pixels, raster.pixels, 72, 72) != 0) {
    FT_Done_Face(face);
    face = nullptr;
  }
  if (face == nullptr) {
    Warn("cannot open font %s; texts are not drawn", file->path.c_str());
    return nullptr;
  }
  FT_Matrix squeeze{raster.squeeze, 0, 0, 0x10000};
  FT_Set_Transform(face, &squeeze, nullptr);
  return face;
}

// Opened at the first use and kept for the process.
FT_Face UiFace(Font f) {
  static FT_Face system = OpenFace(Font::kSystem);
  if (f == Font::kSystem) return system;
  static FT_Face message = system != nullptr ? OpenFace(Font::kMessage) : nullptr;
  return message;
}

// The reference smooths glyphs in grey levels: FreeType's coverage taken in
// 17 levels, each laid on the background with a weight out of 255, measured
// from its dark text on white and on the face colour (the two lowest levels
// lay on nothing, then 14 greys, then full) and from its white text on the
// selection, which has weights of its own and is laid on as dark text is on
// the colours turned over (255 minus each), so its rounding goes up. Which
// colours count as light was measured only for black and white; the
// threshold between is mid-grey.
constexpr uint32_t kDarkWeight[17] = {0,  0,  15, 22,  30,  38,  47,  56, 66,
                                      77, 88, 101, 115, 131, 151, 178, 255};
constexpr uint32_t kLightWeight[17] = {0,   0,   104, 124, 140, 154, 167, 178, 189,
                                       199, 208, 217, 225, 233, 240, 248, 255};

enum class Smoothing { kCrisp, kDark, kLight };

Smoothing SmoothingOf(uint32_t color) {
  const uint32_t r = color >> 16 & 0xFF, g = color >> 8 & 0xFF, b = color & 0xFF;
  return r * 299 + g * 587 + b * 114 >= 128 * 1000 ? Smoothing::kLight : Smoothing::kDark;
}

// The weight a pixel of the given coverage (0 to 255) is laid on with.
uint32_t WeightOf(uint32_t coverage, Smoothing smoothing) {
  const uint32_t level = coverage * 17 / 256;
  switch (smoothing) {
    case Smoothing::kCrisp: return coverage != 0 ? 255 : 0;
    case Smoothing::kDark: return kDarkWeight[level];
    case Smoothing::kLight: return kLightWeight[level];
  }
  return 0;
}

// Lays `color` on the surface at (x, y) with the weight of coverage `cover`
// at each place of a w x h field (rows `pitch` bytes apart), only inside
// `clip`.
struct Coverage {
  int w, h;
  const uint8_t* cover;
  ptrdiff_t pitch;
};
void Blend(Surface& s, const RECT& clip, int x, int y, const Coverage& c, uint32_t color,
           Smoothing smoothing) {
  const int w = c.w, h = c.h;
  const bool light = smoothing == Smoothing::kLight;
  const RECT area = Intersect(ClipToSurface(s, clip), RECT{x, y, x + w, y + h});
  for (LONG row = area.top; row < area.bottom; ++row) {
    const uint8_t* in = c.cover + (row - y) * c.pitch;
    uint32_t* out = &s.pixels[static_cast<size_t>(row) * s.width];
    for (LONG col = area.left; col < area.right; ++col) {
      const uint32_t alpha = WeightOf(in[col - x], smoothing);
      if (alpha == 0) continue;
      uint32_t mixed = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t fg = (color >> shift) & 0xFF;
        const uint32_t bg = (out[col] >> shift) & 0xFF;
        mixed |= (light ? 255 - ((255 - fg) * alpha + (255 - bg) * (255 - alpha)) / 255
                        : (fg * alpha + bg * (255 - alpha)) / 255)
                 << shift;
      }
      out[col] = mixed;
    }
  }
}

// One glyph with its pen at x on the baseline of the line whose top is y.
void DrawGlyph(Surface& s, const RECT& clip, int x, int y, uint32_t ch, uint32_t color, Font f) {
  FT_Face face = UiFace(f);
  const Raster raster = RasterOf(f);
  if (face == nullptr || FT_Load_Char(face, ch, raster.load) != 0 ||
      FT_Render_Glyph(face->glyph, raster.render) != 0)
    return;
  const FT_GlyphSlot glyph = face->glyph;
  const int left = x + glyph->bitmap_left, top = y + raster.ascent - glyph->bitmap_top;
  if (glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const FT_Bitmap& b = glyph->bitmap;
    Blend(s, clip, left, top,
          Coverage{static_cast<int>(b.width), static_cast<int>(b.rows), b.buffer, b.pitch},
          color, SmoothingOf(color));
  } else if (glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
    // One byte a pixel, 0 or 1.
    FT_Bitmap bytes;
    FT_Bitmap_Init(&bytes);
    if (FT_Bitmap_Convert(Library(), &glyph->bitmap, &bytes, 1) == 0)
      Blend(s, clip, left, top,
            Coverage{static_cast<int>(bytes.width), static_cast<int>(bytes.rows), bytes.buffer,
                     bytes.pitch},
            color, Smoothing::kCrisp);
    FT_Bitmap_Done(Library(), &bytes);
  }
}

// A byte that is no CP932 character by itself: 0x80, 0xA0 and 0xFD-0xFF,
// which CP932 leaves empty, and a lead byte with nothing after it.
bool IsLoneInvalidByte(const std::string& cp932, size_t at) {
  const unsigned char b = static_cast<unsigned char>(cp932[at]);
  if (Cp932CharBytes(cp932, at) == 2) return false;
  return b == 0x80 || b == 0xA0 || b >= 0xFD || (b >= 0x81 && b <= 0x9F) || b >= 0xE0;
}

// The half-em cells a character takes: a two-byte character two, so too a
// control character and a lone invalid byte, which show as the face's
// missing-glyph box; any other one-byte character one.
int CellHalves(const std::string& cp932, size_t at) {
  const unsigned char b = static_cast<unsigned char>(cp932[at]);
  return Cp932CharBytes(cp932, at) == 2 || b < 0x20 || b == 0x7F ||
                 IsLoneInvalidByte(cp932, at)
             ? 2
             : 1;
}

// The code point of one character's UTF-8 bytes (iconv's conversion of it).
uint32_t CodePoint(const std::string& utf8) {
  const auto* b = reinterpret_cast<const unsigned char*>(utf8.data());
  if (utf8.empty()) return 0;
  if (b[0] < 0x80) return b[0];
  if ((b[0] & 0xE0) == 0xC0 && utf8.size() >= 2) return (b[0] & 0x1Fu) << 6 | (b[1] & 0x3Fu);
  if ((b[0] & 0xF0) == 0xE0 && utf8.size() >= 3)
    return (b[0] & 0x0Fu) << 12 | (b[1] & 0x3Fu) << 6 | (b[2] & 0x3Fu);
  return 0xFFFD;
}

// What the reference shows for one character: a lead byte and the byte after
// it that make no CP932 character (an empty code, or a trail byte out of
// range) show as the default character ・; a lone invalid byte as the
// missing-glyph box.
uint32_t ShownCodePoint(const std::string& cp932, size_t at) {
  constexpr uint32_t kMissingGlyph = 0, kDefaultCharacter = 0x30FB;  // ・
  if (IsLoneInvalidByte(cp932, at)) return kMissingGlyph;
  const size_t bytes = Cp932CharBytes(cp932, at);
  const std::string utf8 = Cp932ToUtf8(cp932.substr(at, bytes));
  if (bytes == 2 && utf8.find("\xEF\xBF\xBD") != std::string::npos) return kDefaultCharacter;
  return CodePoint(utf8);
}

}  // namespace

size_t Cp932CharBytes(const std::string& cp932, size_t at) {
  const unsigned char b = static_cast<unsigned char>(cp932[at]);
  const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return lead && at + 1 < cp932.size() ? 2 : 1;
}

// The reference's line is 9/8 of the em: 18 px for the system font (the
// list rows, the lines of a static control), 13 for the message font.
int TextLineHeight(Font f) { return PixelSize(f) * 9 / 8; }

int TextWidth(const std::string& cp932, Font f) {
  // The face need not be there to measure.
  int halves = 0;
  for (size_t i = 0; i < cp932.size(); i += Cp932CharBytes(cp932, i))
    halves += CellHalves(cp932, i);
  return halves * PixelSize(f) / 2;
}

void DrawText(Surface& s, const RECT& clip, int x, int y, const std::string& cp932,
              uint32_t color, Font f) {
  int at = 0;
  for (size_t i = 0; i < cp932.size();) {
    const size_t bytes = Cp932CharBytes(cp932, i);
    DrawGlyph(s, clip, x + at, y, ShownCodePoint(cp932, i), color, f);
    at += CellHalves(cp932, i) * PixelSize(f) / 2;
    i += bytes;
  }
}

int TabStopWidth(Font f) { return 8 * PixelSize(f) / 2; }

int NextTabStop(int x, Font f) {
  const int stop = TabStopWidth(f);
  return x / stop * stop + stop;
}

void DrawTabbedText(Surface& s, const RECT& clip, int x, int y, const std::string& cp932,
                    uint32_t color, Font f) {
  int at = 0;
  size_t start = 0;
  for (size_t tab; (tab = cp932.find('\t', start)) != std::string::npos; start = tab + 1) {
    const std::string piece = cp932.substr(start, tab - start);
    DrawText(s, clip, x + at, y, piece, color, f);
    at = NextTabStop(at + TextWidth(piece, f), f);
  }
  DrawText(s, clip, x + at, y, cp932.substr(start), color, f);
}

}  // namespace layer
