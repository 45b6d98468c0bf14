// The controls' font where the ANSI code page is not 932. Without one they
// draw in that system's own system font, which has no Japanese glyphs. This
// one has the cell of a Japanese Windows's system font (18 pixels high, 8 of
// width for a half-width character, 16 for a full-width one), so that texts
// take the room they take there and lines break at the same places; its face
// is MS Gothic, the Gothic that font is drawn after, where it is installed.
// Elsewhere the Japanese character set decides: Windows's font mapper weighs
// the character set above the face, and takes a Japanese font the system has
// (Yu Gothic, which every Windows 10 has; under Wine the Japanese font
// fontconfig offers).
#include "platform/windows/controlfont.h"

namespace {

LOGFONTW JapaneseSystemCell() {
  LOGFONTW lf = {};
  lf.lfHeight = 18;
  lf.lfWidth = 8;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  lstrcpynW(lf.lfFaceName, L"MS Gothic", LF_FACESIZE);
  return lf;
}

}  // namespace

HFONT JapaneseControlFont() {
  static const LOGFONTW lf = JapaneseSystemCell();
  static const HFONT font = CreateFontIndirectW(&lf);
  return font;
}
