// The line-break opportunities of CP932 text: each character falls in a class
// of the Unicode line-breaking classes, and a pair of classes says whether a
// line may break between them. The classes and pairs are those measured on
// the reference's word-wrapping text boxes; characters not listed break as
// Latin letters (single bytes) or as ideographs (double bytes).
#include "linebreak.h"

#include "layer/draw.h"

namespace layer {
namespace {

enum class Kind {
  kAlpha,        // Latin letters and most single-byte marks
  kNumber,       // 0-9
  kIdeograph,    // kanji, kana, full-width letters: a break on either side
  kSpace,        // the blank
  kBreakAfter,   // the ideographic space
  kHyphen,       // -
  kSlash,        // /
  kOpen,         // opening brackets: never a break after
  kClose,        // closing punctuation: never a break before
  kCloseParen,   // ) ] }: as kClose, and no break before a letter
  kExclaim,      // ! ?
  kInfix,        // , . : ;
  kNonStarter,   // small kana, the prolonged-sound and iteration marks, ・
  kQuote,        // " ' and the curly quotes: never a break on either side
  kPrefix,       // $ + \ and the like, before a figure
  kPostfix,      // %
};

Kind SingleByteKind(unsigned char c) {
  if (c == ' ') return Kind::kSpace;
  if (c >= '0' && c <= '9') return Kind::kNumber;
  switch (c) {
    case '-': return Kind::kHyphen;
    case '/': return Kind::kSlash;
    case '(': case '[': case '{': return Kind::kOpen;
    case ')': case ']': case '}': return Kind::kCloseParen;
    case '!': case '?': return Kind::kExclaim;
    case ',': case '.': case ':': case ';': return Kind::kInfix;
    case '"': case '\'': return Kind::kQuote;
    case '$': case '+': case '\\': return Kind::kPrefix;
    case '%': return Kind::kPostfix;
  }
  // Half-width katakana (0xA1-0xDF) break as the full-width ones do.
  if (c == 0xA1 || c == 0xA3 || c == 0xA4) return Kind::kClose;  // ｡ ｣ ､
  if (c == 0xA2) return Kind::kOpen;                               // ｢
  if (c == 0xA5 || (c >= 0xA7 && c <= 0xB0) || c == 0xDE || c == 0xDF)
    return Kind::kNonStarter;  // ･, the small kana, ｰ and the two sound marks
  if (c >= 0xA6 && c <= 0xDD) return Kind::kIdeograph;
  return Kind::kAlpha;
}

bool IsSmallKana(unsigned code) {
  static const unsigned kSmall[] = {
      0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82C1, 0x82E1, 0x82E3, 0x82E5, 0x82EC,  // ぁ..ゎ
      0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8362, 0x8383, 0x8385, 0x8387, 0x838E,  // ァ..ヮ
      0x8395, 0x8396};                                                                 // ヵ ヶ
  for (unsigned s : kSmall)
    if (code == s) return true;
  return false;
}

// The symbols of the first CP932 row (0x8140-0x81FC) that are not
// ideograph-like, and the small kana.
Kind DoubleByteKind(unsigned code) {
  if (IsSmallKana(code)) return Kind::kNonStarter;
  switch (code) {
    case 0x8140: return Kind::kBreakAfter;                       // ideographic space
    case 0x8141: case 0x8142: case 0x8143: case 0x8144:          // 、。，．
      return Kind::kClose;
    case 0x8145: case 0x8146: case 0x8147: case 0x814A: case 0x814B:  // ・：；゛゜
    case 0x8152: case 0x8153: case 0x8154: case 0x8155: case 0x8158:  // ヽヾゝゞ々
    case 0x815B:                                                      // ー
      return Kind::kNonStarter;
    case 0x8148: case 0x8149: return Kind::kExclaim;             // ？！
    case 0x8165: case 0x8166: case 0x8167: case 0x8168:          // ‘’“”
      return Kind::kQuote;
  }
  // （）〔〕［］｛｝〈〉《》「」『』【】 alternate, opening first.
  if (code >= 0x8169 && code <= 0x817A) return (code - 0x8169) % 2 == 0 ? Kind::kOpen : Kind::kClose;
  return Kind::kIdeograph;
}

Kind KindAt(const std::string& text, size_t at) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  if (Cp932CharBytes(text, at) == 1) return SingleByteKind(lead);
  return DoubleByteKind(lead << 8 | static_cast<unsigned char>(text[at + 1]));
}

bool MayBreakBetween(Kind a, Kind b) {
  switch (b) {
    case Kind::kSpace: case Kind::kBreakAfter: case Kind::kHyphen: case Kind::kSlash:
    case Kind::kClose: case Kind::kCloseParen: case Kind::kExclaim: case Kind::kInfix:
    case Kind::kNonStarter: case Kind::kQuote:
      return false;
    default:
      break;
  }
  if (a == Kind::kSpace) return true;
  if (a == Kind::kOpen || a == Kind::kQuote || a == Kind::kPrefix) return false;
  if ((a == Kind::kAlpha || a == Kind::kNumber) && b == Kind::kOpen) return false;
  if (a == Kind::kCloseParen && (b == Kind::kAlpha || b == Kind::kNumber)) return false;
  if (a == Kind::kHyphen && b == Kind::kNumber) return false;
  if (b == Kind::kPrefix || b == Kind::kPostfix) return a == Kind::kAlpha;
  if (a == Kind::kIdeograph || b == Kind::kIdeograph) return true;
  switch (a) {
    case Kind::kClose: case Kind::kCloseParen: case Kind::kExclaim: case Kind::kSlash:
    case Kind::kHyphen: case Kind::kBreakAfter:
      return true;
    default:
      return false;  // within a run of letters, figures and their marks
  }
}

}  // namespace

bool MayBreakBefore(const std::string& cp932, size_t previous, size_t at) {
  return MayBreakBetween(KindAt(cp932, previous), KindAt(cp932, at));
}

}  // namespace layer
