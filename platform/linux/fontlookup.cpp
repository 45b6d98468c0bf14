// The user-interface font's file, found through fontconfig: IPAGothic, else
// any font for Japanese, else the font fontconfig likes best, so that at
// least the ASCII texts show.
#include "descriptors.h"
#include "platform.h"
#include "warn.h"

#include <fontconfig/fontconfig.h>


namespace layer {
namespace {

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

}  // namespace

// What is missing is said once, on stderr.
bool FindUiFontFile(FontFile* file) {
  if (MatchFont("IPAGothic:lang=ja", true, file) || MatchFont(":lang=ja", true, file)) return true;
  const bool any = MatchFont(":lang=ja", false, file);
  if (WarnIfFewDescriptors("read the fonts")) return any;
  if (!any) {
    Warn("no font found (install fonts-ipafont-gothic); texts are not drawn");
    return false;
  }
  Warn("no Japanese font found (install fonts-ipafont-gothic); using %s, which shows no "
       "Japanese", file->path.c_str());
  return true;
}

}  // namespace layer
