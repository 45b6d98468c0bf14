// Text in the user-interface fonts: a Japanese Gothic face found through
// fontconfig (IPAGothic, else any font for Japanese, else the font fontconfig
// likes best, so that at least the ASCII texts show), opened with SDL2_ttf at
// the two sizes the reference draws (the system font of controls, the smaller
// message font of message boxes), measured and blended into a Surface.
#include "cliprect.h"
#include "fontfile.h"
#include "layer/draw.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

namespace layer {
namespace {

// Sizes in pixels to the em (SDL_ttf's points are at 72 dpi), measured on the
// reference in a Japanese locale: controls draw 16 px text (16 px full-width
// and 8 px half-width characters), message boxes 12 px.
int PixelSize(Font f) { return f == Font::kMessage ? 12 : 16; }
// Without a font the layout still works, with the IPAGothic sizes: half an em
// a byte is half for a half-width and a whole em for a two-byte character.
int FallbackByteWidth(Font f) { return PixelSize(f) / 2; }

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
  TTF_Font* font = stream ? TTF_OpenFontIndexRW(stream, 1, PixelSize(f), file.index) : nullptr;
  // Smoothed (grey-level) glyphs as the reference draws them; of FreeType's
  // hinting modes the normal one comes nearest to its pixels.
  if (font != nullptr) TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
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

// Lays `src` (a rendered line, ARGB8888 with coverage in alpha) over the
// surface at (x, y), only inside `clip`.
void Blend(Surface& s, const RECT& clip, int x, int y, const SDL_Surface* src) {
  const RECT area = Intersect(ClipToSurface(s, clip), RECT{x, y, x + src->w, y + src->h});
  for (LONG row = area.top; row < area.bottom; ++row) {
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                       (row - y) * src->pitch);
    uint32_t* out = &s.pixels[static_cast<size_t>(row) * s.width];
    for (LONG col = area.left; col < area.right; ++col) {
      const uint32_t p = in[col - x];
      const uint32_t alpha = p >> 24;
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

}  // namespace

// The reference's line is 9/8 of the em: 18 px for the system font (the
// list rows, the lines of a static control), 13 for the message font.
int TextLineHeight(Font f) { return PixelSize(f) * 9 / 8; }

int TextWidth(const std::string& cp932, Font f) {
  TTF_Font* font = UiFont(f);
  if (font == nullptr) return static_cast<int>(cp932.size()) * FallbackByteWidth(f);
  int width = 0;
  int height = 0;
  if (cp932.empty() || TTF_SizeUTF8(font, Cp932ToUtf8(cp932).c_str(), &width, &height) != 0) {
    return 0;
  }
  return width;
}

void DrawText(Surface& s, const RECT& clip, int x, int y, const std::string& cp932,
              uint32_t color, Font f) {
  TTF_Font* font = UiFont(f);
  if (font == nullptr || cp932.empty()) return;
  const SDL_Color fg{static_cast<Uint8>(color >> 16), static_cast<Uint8>(color >> 8),
                     static_cast<Uint8>(color), 255};
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, Cp932ToUtf8(cp932).c_str(), fg);
  if (line == nullptr) return;
  if (line->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(line) == 0) {
    Blend(s, clip, x, y, line);
    SDL_UnlockSurface(line);
  }
  SDL_FreeSurface(line);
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
