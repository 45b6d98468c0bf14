// Text in the user-interface font: a Japanese Gothic face found through
// fontconfig (IPAGothic, else any font for Japanese), opened once with SDL2_ttf
// at the size of a Windows dialog font, measured and blended into a Surface.
#include "cliprect.h"
#include "fontfile.h"
#include "layer/draw.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

namespace layer {
namespace {

// At 12 points (SDL_ttf's 72 dpi: 12 px to the em) IPAGothic gives 12 px
// full-width characters and 6 px half-width ones, as a 9-point Windows dialog
// font does; with one pixel of leading a line is 13 px and fits an 18 px row.
constexpr int kPointSize = 12;
constexpr int kLeading = 1;
// Without a font the layout still works, with the IPAGothic sizes: 6 px a byte
// is 6 for a half-width and 12 for a two-byte character.
constexpr int kFallbackByteWidth = 6;
constexpr int kFallbackLineHeight = 13;

struct FontFile {
  std::string path;
  int index = 0;
};

// The font fontconfig gives for `pattern`, if that font covers Japanese.
bool MatchJapaneseFont(const char* pattern, FontFile* found) {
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
            FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
  if (ok) {
    found->path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &found->index) != FcResultMatch) found->index = 0;
  }
  FcPatternDestroy(match);
  return ok;
}

TTF_Font* OpenUiFont() {
  FontFile file;
  if (!MatchJapaneseFont("IPAGothic:lang=ja", &file) && !MatchJapaneseFont(":lang=ja", &file)) {
    std::fprintf(stderr, "vantorel: no Japanese font found (install fonts-ipafont-gothic); "
                         "texts are not drawn\n");
    return nullptr;
  }
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    std::fprintf(stderr, "vantorel: SDL_ttf: %s; texts are not drawn\n", TTF_GetError());
    return nullptr;
  }
  SDL_RWops* stream = OpenFontFile(file.path.c_str());
  TTF_Font* font = stream ? TTF_OpenFontIndexRW(stream, 1, kPointSize, file.index) : nullptr;
  if (font == nullptr) {
    std::fprintf(stderr, "vantorel: cannot open font %s: %s; texts are not drawn\n",
                 file.path.c_str(), TTF_GetError());
  }
  return font;
}

// Opened at the first use and kept for the process; null, after one message on
// stderr, when there is no usable font.
TTF_Font* UiFont() {
  static TTF_Font* font = OpenUiFont();
  return font;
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

int TextLineHeight() {
  TTF_Font* font = UiFont();
  return font != nullptr ? TTF_FontHeight(font) + kLeading : kFallbackLineHeight;
}

int TextWidth(const std::string& cp932) {
  TTF_Font* font = UiFont();
  if (font == nullptr) return static_cast<int>(cp932.size()) * kFallbackByteWidth;
  int width = 0;
  int height = 0;
  if (cp932.empty() || TTF_SizeUTF8(font, Cp932ToUtf8(cp932).c_str(), &width, &height) != 0) {
    return 0;
  }
  return width;
}

void DrawText(Surface& s, const RECT& clip, int x, int y, const std::string& cp932,
              uint32_t color) {
  TTF_Font* font = UiFont();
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

}  // namespace layer
