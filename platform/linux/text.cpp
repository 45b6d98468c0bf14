// Text in the user-interface fonts: a Japanese Gothic face found through
// fontconfig (IPAGothic, else any font for Japanese, else the font fontconfig
// likes best, so that at least the ASCII texts show), at the two sizes the
// reference draws, measured and blended into a Surface: the system font of
// controls rasterised through FreeType directly, which lets its glyphs be
// squeezed across as the reference's are, and the smaller message font of
// message boxes through SDL2_ttf.
//
// As the reference lays the face out, every character takes a fixed cell:
// half an em for a one-byte CP932 character, a whole em for a two-byte one
// and for a control character (its missing-glyph box). The system font's
// glyphs are smoothed in grey levels laid on with the reference's weights;
// the message font's are drawn crisp, without smoothing.
#include "cliprect.h"
#include "fontfile.h"
#include "layer/draw.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

namespace layer {
namespace {

// Sizes in pixels to the em, measured on the reference in a Japanese locale:
// controls lay text out in 16 px cells (16 px full-width and 8 px half-width
// characters), message boxes in 12 px ones.
int PixelSize(Font f) { return f == Font::kMessage ? 12 : 16; }
// The message font's glyphs are drawn at their size (SDL_ttf's points at
// 72 dpi are pixels).
constexpr int kMessagePoints = 12;
// The system font's glyphs, measured against the reference's screens: the
// face at 17 px to the em, as its 18 px line over the face's Windows ascent
// plus descent (2203 units of 2048) gives 16.7, which the face's hinting
// rounds to whole pixels; then squeezed across to 8/9 of that after hinting.
// Any other squeeze, size or shift tried left more pixels different.
constexpr FT_F26Dot6 kSystemPixels = 17 * 64;
constexpr FT_Fixed kSystemSqueeze = 0x10000 * 8 / 9;
// Where the system font's baseline lies below the top of its line.
constexpr int kSystemAscent = 15;
bool Smoothed(Font f) { return f == Font::kSystem; }

struct FontFile {
  std::string path;
  int index = 0;
};

// The font fontconfig gives for `pattern`, if that font covers Japanese or
// Japanese is not asked for.
bool MatchFont(const char* pattern, bool japanese, FontFile* found) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (wanted == nullptr) return false;
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);
  if (match == nullptr) return false;

  FcChar8* file = nullptr;
  FcLangSet* langs = nullptr;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            (!japanese ||
             (FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
              FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang));
  if (ok) {
    found->path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &found->index) != FcResultMatch) found->index = 0;
  }
  FcPatternDestroy(match);
  return ok;
}

// The one font file of both sizes; what is missing is said once, on stderr.
bool FindUiFontFile(FontFile* file) {
  if (MatchFont("IPAGothic:lang=ja", true, file) || MatchFont(":lang=ja", true, file)) return true;
  if (!MatchFont(":lang=ja", false, file)) {
    std::fprintf(stderr, "vantorel: no font found (install fonts-ipafont-gothic); "
                         "texts are not drawn\n");
    return false;
  }
  std::fprintf(stderr, "vantorel: no Japanese font found (install fonts-ipafont-gothic); "
                       "using %s, which shows no Japanese\n", file->path.c_str());
  return true;
}

// The one font file, found at the first use; false when there is none.
const FontFile* UiFontFile() {
  static FontFile file;
  static bool found = FindUiFontFile(&file);
  return found ? &file : nullptr;
}

// The message font, opened at the first use and kept for the process; null,
// after one message on stderr, when it cannot be used. Crisp: FreeType's
// monochrome hinting comes nearest to the reference's pixels.
TTF_Font* MessageFont() {
  static TTF_Font* font = [] () -> TTF_Font* {
    const FontFile* file = UiFontFile();
    if (file == nullptr) return nullptr;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
      std::fprintf(stderr, "vantorel: SDL_ttf: %s; texts are not drawn\n", TTF_GetError());
      return nullptr;
    }
    SDL_RWops* stream = OpenFontFile(file->path.c_str());
    TTF_Font* opened =
        stream ? TTF_OpenFontIndexDPIRW(stream, 1, kMessagePoints, file->index, 72, 72) : nullptr;
    if (opened == nullptr) {
      std::fprintf(stderr, "vantorel: cannot open font %s: %s; texts are not drawn\n",
                   file->path.c_str(), TTF_GetError());
      return nullptr;
    }
    TTF_SetFontHinting(opened, TTF_HINTING_MONO);
    return opened;
  }();
  return font;
}

// FreeType reads the system font's file through the same cache of blocks
// as SDL_ttf (fontfile.h), not through its own mapping of the whole file.
unsigned long ReadFontStream(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                             unsigned long count) {
  auto* file = static_cast<SDL_RWops*>(stream->descriptor.pointer);
  if (SDL_RWseek(file, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return count == 0 ? 1 : 0;
  return count == 0 ? 0 : static_cast<unsigned long>(SDL_RWread(file, buffer, 1, count));
}

// The system font as a FreeType face at the measured size and squeeze,
// opened at the first use and kept for the process; null, after one message
// on stderr, when it cannot be used.
FT_Face SystemFace() {
  static FT_Face face = [] () -> FT_Face {
    const FontFile* file = UiFontFile();
    if (file == nullptr) return nullptr;
    static FT_StreamRec stream{};
    SDL_RWops* rw = OpenFontFile(file->path.c_str());
    const Sint64 size = rw != nullptr ? SDL_RWsize(rw) : -1;
    FT_Library library = nullptr;
    FT_Face opened = nullptr;
    if (size > 0) {
      stream.size = static_cast<unsigned long>(size);
      stream.descriptor.pointer = rw;
      stream.read = ReadFontStream;
    }
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &stream;
    if (size <= 0 || FT_Init_FreeType(&library) != 0 ||
        FT_Open_Face(library, &args, file->index, &opened) != 0 ||
        FT_Set_Char_Size(opened, kSystemPixels, kSystemPixels, 72, 72) != 0) {
      if (opened != nullptr) FT_Done_Face(opened);
      if (library != nullptr) FT_Done_FreeType(library);
      if (rw != nullptr) SDL_RWclose(rw);
      std::fprintf(stderr, "vantorel: cannot open font %s with FreeType; texts are not drawn\n",
                   file->path.c_str());
      return nullptr;
    }
    FT_Matrix squeeze{kSystemSqueeze, 0, 0, 0x10000};
    FT_Set_Transform(opened, &squeeze, nullptr);
    return opened;
  }();
  return face;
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
    case Smoothing::kCrisp: return coverage >= 128 ? 255 : 0;
    case Smoothing::kDark: return kDarkWeight[level];
    case Smoothing::kLight: return kLightWeight[level];
  }
  return 0;
}

// Lays `color` on the surface at (x, y) with the weight of coverage `cover`
// at each place of a w x h field (places `step` bytes apart, rows `pitch`),
// only inside `clip`.
struct Coverage {
  int w, h;
  const uint8_t* cover;
  int step;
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
      const uint32_t alpha = WeightOf(in[(col - x) * c.step], smoothing);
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

// One glyph of the system font with its pen at (x, y + kSystemAscent).
void DrawSystemGlyph(Surface& s, const RECT& clip, int x, int y, uint32_t ch, uint32_t color) {
  FT_Face face = SystemFace();
  if (face == nullptr || FT_Load_Char(face, ch, FT_LOAD_DEFAULT) != 0 ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
    return;
  const FT_Bitmap& b = face->glyph->bitmap;
  if (b.pixel_mode != FT_PIXEL_MODE_GRAY) return;
  Blend(s, clip, x + face->glyph->bitmap_left, y + kSystemAscent - face->glyph->bitmap_top,
        Coverage{static_cast<int>(b.width), static_cast<int>(b.rows), b.buffer, 1, b.pitch}, color,
        SmoothingOf(color));
}

// One glyph of the message font at (x, y), the top of its line.
void DrawMessageGlyph(Surface& s, const RECT& clip, int x, int y, uint32_t ch, uint32_t color) {
  TTF_Font* font = MessageFont();
  if (font == nullptr) return;
  SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, ch, SDL_Color{0, 0, 0, 255});
  if (glyph != nullptr && glyph->format->format == SDL_PIXELFORMAT_ARGB8888 &&
      SDL_LockSurface(glyph) == 0) {
    // The coverage is the alpha byte of each pixel.
    const auto* alpha =
        static_cast<const uint8_t*>(glyph->pixels) + (SDL_BYTEORDER == SDL_LIL_ENDIAN ? 3 : 0);
    Blend(s, clip, x, y, Coverage{glyph->w, glyph->h, alpha, 4, glyph->pitch}, color,
          Smoothing::kCrisp);
    SDL_UnlockSurface(glyph);
  }
  SDL_FreeSurface(glyph);
}


// The bytes of the character that starts at `at`: 2 for a CP932 lead byte
// with a byte after it, else 1.
size_t CharBytes(const std::string& cp932, size_t at) {
  const unsigned char b = static_cast<unsigned char>(cp932[at]);
  const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  return lead && at + 1 < cp932.size() ? 2 : 1;
}

// The half-em cells a character takes: a two-byte character two, so too a
// control character, which shows as the face's missing-glyph box; any other
// one-byte character one.
int CellHalves(const std::string& cp932, size_t at) {
  const unsigned char b = static_cast<unsigned char>(cp932[at]);
  return CharBytes(cp932, at) == 2 || b < 0x20 || b == 0x7F ? 2 : 1;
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

}  // namespace

// The reference's line is 9/8 of the em: 18 px for the system font (the
// list rows, the lines of a static control), 13 for the message font.
int TextLineHeight(Font f) { return PixelSize(f) * 9 / 8; }

int TextWidth(const std::string& cp932, Font f) {
  // The face need not be there to measure.
  int halves = 0;
  for (size_t i = 0; i < cp932.size(); i += CharBytes(cp932, i)) halves += CellHalves(cp932, i);
  return halves * PixelSize(f) / 2;
}

void DrawText(Surface& s, const RECT& clip, int x, int y, const std::string& cp932,
              uint32_t color, Font f) {
  int at = 0;
  for (size_t i = 0; i < cp932.size();) {
    const size_t bytes = CharBytes(cp932, i);
    const uint32_t ch = CodePoint(Cp932ToUtf8(cp932.substr(i, bytes)));
    if (Smoothed(f))
      DrawSystemGlyph(s, clip, x + at, y, ch, color);
    else
      DrawMessageGlyph(s, clip, x + at, y, ch, color);
    at += CellHalves(cp932, i) * PixelSize(f) / 2;
    i += bytes;
  }
}

int TabStopWidth(Font f) { return 8 * PixelSize(f) / 2; }

void DrawTabbedText(Surface& s, const RECT& clip, int x, int y, const std::string& cp932,
                    uint32_t color, Font f) {
  const int stop = TabStopWidth(f);
  int at = 0;
  size_t start = 0;
  for (size_t tab; (tab = cp932.find('\t', start)) != std::string::npos; start = tab + 1) {
    const std::string piece = cp932.substr(start, tab - start);
    DrawText(s, clip, x + at, y, piece, color, f);
    at = (at + TextWidth(piece, f)) / stop * stop + stop;
  }
  DrawText(s, clip, x + at, y, cp932.substr(start), color, f);
}

}  // namespace layer
