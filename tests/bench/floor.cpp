// The floor the quiz's start-up is measured against: the least an SDL2
// program of its kind does before its first frame. It opens a window surface
// of the quiz's client size, finds IPA Gothic through fontconfig, draws one
// line of text at the quiz's font size and shows it, then waits to be closed.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>

namespace {

const int kWidth = 724;
const int kHeight = 480;
const int kPointSize = 16;
// "問題番号001", the first words the quiz shows, in UTF-8.
const char kLine[] = "\xE5\x95\x8F\xE9\xA1\x8C\xE7\x95\xAA\xE5\x8F\xB7" "001";

std::string FontFile() {
  std::string path;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    path = reinterpret_cast<const char*>(file);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(wanted);
  return path;
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetMainReady();
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        kWidth, kHeight, 0);
  TTF_Font* font = TTF_OpenFont(FontFile().c_str(), kPointSize);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface || !font) {
    fprintf(stderr, "floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, kLine, SDL_Color{0, 0, 0, 255});
  SDL_Rect at{40, 5, 0, 0};
  SDL_BlitSurface(text, nullptr, surface, &at);
  SDL_FreeSurface(text);
  SDL_UpdateWindowSurface(window);

  SDL_Event e;
  while (SDL_WaitEvent(&e) && e.type != SDL_QUIT) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
      SDL_UpdateWindowSurface(window);
  }
  TTF_CloseFont(font);
  SDL_Quit();
  return 0;
}
