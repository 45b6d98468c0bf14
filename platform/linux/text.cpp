// Text in the user-interface fonts: a Japanese Gothic face found through
// fontconfig (IPAGothic, else any font for Japanese, else the font fontconfig
// likes best, so that at least the ASCII texts show), opened with SDL2_ttf at
// the two sizes the reference draws (the system font of controls, the smaller
// message font of message boxes), measured and blended into a Surface.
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
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

namespace layer {
namespace {

// Sizes in pixels to the em, measured on the reference in a Japanese locale:
// controls lay text out in 16 px cells (16 px full-width and 8 px half-width
// characters), message boxes in 12 px ones.
int PixelSize(Font f) { return f == Font::kMessage ? 12 : 16; }
// How the glyphs are scaled in those cells, as horizontal and vertical dots
// per inch for SDL_ttf's points (72: a point a pixel). The system font's
// glyphs come nearest to the reference's drawn 14.7 px wide and 16.7 px
// tall (66 and 75 dpi at 16 points), found by comparing its screens; the
// message font's are drawn at their size.
struct GlyphScale {
  int points;
  unsigned hdpi, vdpi;
};
GlyphScale GlyphScaleOf(Font f) {
  return f == Font::kMessage ? GlyphScale{12, 72, 72} : GlyphScale{16, 66, 75};
}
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

TTF_Font* OpenUiFont(Font f) {
  static FontFile file;
  static bool found = FindUiFontFile(&file);
  if (!found) return nullptr;
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    std::fprintf(stderr, "vantorel: SDL_ttf: %s; texts are not drawn\n", TTF_GetError());
    return nullptr;
  }
  SDL_RWops* stream = OpenFontFile(file.path.c_str());
  const GlyphScale scale = GlyphScaleOf(f);
  TTF_Font* font = stream ? TTF_OpenFontIndexDPIRW(stream, 1, scale.points, file.index,
                                                   scale.hdpi, scale.vdpi)
                          : nullptr;
  // Of FreeType's hinting modes the normal one comes nearest to the
  // reference's pixels, smoothed or crisp.
  if (font != nullptr)
    TTF_SetFontHinting(font, Smoothed(f) ? TTF_HINTING_NORMAL : TTF_HINTING_MONO);
  if (font == nullptr) {
    std::fprintf(stderr, "vantorel: cannot open font %s: %s; texts are not drawn\n",
                 file.path.c_str(), TTF_GetError());
  }
  return font;
}

// Opened at the first use and kept for the process; null, after one message on
// stderr, when there is no usable font.
TTF_Font* UiFont(Font f) {
  static TTF_Font* system = OpenUiFont(Font::kSystem);
  if (f == Font::kSystem) return system;
  static TTF_Font* message = system != nullptr ? OpenUiFont(Font::kMessage) : nullptr;
  return message;
}

// The reference smooths glyphs in grey levels and lays each on the
// background with the weight below (out of 255), measured from its text on
// white and on the face colour: 14 greys between none and full. Against
// FreeType's coverage in 17 levels they sit one level up (its strokes are a
// little lighter), so the lowest level lays on nothing.
constexpr uint32_t kLevelWeight[17] = {0,  0,  15, 22,  30,  38,  47,  56, 66,
                                       77, 88, 101, 115, 131, 151, 178, 255};

// The weight a pixel of the given coverage (0 to 255) is laid on with.
uint32_t WeightOf(uint32_t coverage, bool smoothed) {
  if (!smoothed) return coverage >= 128 ? 255 : 0;
  return kLevelWeight[coverage * 17 / 256];
}

// Lays `src` (a rendered glyph, ARGB8888 with coverage in alpha) over the
// surface at (x, y), only inside `clip`.
void Blend(Surface& s, const RECT& clip, int x, int y, const SDL_Surface* src, bool smoothed) {
  const RECT area = Intersect(ClipToSurface(s, clip), RECT{x, y, x + src->w, y + src->h});
  for (LONG row = area.top; row < area.bottom; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                       (row - y) * src->pitch);
    uint32_t* out = &s.pixels[static_cast<size_t>(row) * s.width];
    for (LONG col = area.left; col < area.right; ++col) {
      const uint32_t p = in[col - x];
      const uint32_t alpha = WeightOf(p >> 24, smoothed);
      if (alpha == 0) continue;
      uint32_t mixed = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t fg = (p >> shift) & 0xFF;
        const uint32_t bg = (out[col] >> shift) & 0xFF;
        mixed |= ((fg * alpha + bg * (255 - alpha) + 127) / 255) << shift;
      }
      out[col] = mixed;
    }
  }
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
  TTF_Font* font = UiFont(f);
  if (font == nullptr) return;
  const SDL_Color fg{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                     static_cast<Uint8>(color), 255};
  int at = 0;
  for (size_t i = 0; i < cp932.size();) {
    const size_t bytes = CharBytes(cp932, i);
    const uint32_t ch = CodePoint(Cp932ToUtf8(cp932.substr(i, bytes)));
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(font, ch, fg);
    if (glyph != nullptr && glyph->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        SDL_LockSurface(glyph) == 0) {
      Blend(s, clip, x + at, y, glyph, Smoothed(f));
      SDL_UnlockSurface(glyph);
    }
    SDL_FreeSurface(glyph);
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
