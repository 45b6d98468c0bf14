// Where the layer's word-wrapping text boxes break lines, against the breaks
// measured on the reference: DrawTextA with DT_WORDBREAK in the system font
// (8 px a byte), in a box 100 px wide, each text drawn and its lines read
// back. The file is compiled to CP932.
#include "layer/draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* text;
  std::vector<std::string> lines;
};

// The reference box: 100 px, twelve half-width cells and a half.
const int kWidth = 12 * layer::TextWidth("a") + 4;

const Case kCases[] = {
    // Japanese text breaks between any two characters once the line is full,
    // blanks or not.
    {"あいうえおかきくけこさしすせそたちつてと", {"あいうえおか", "きくけこさし", "すせそたちつ", "てと"}},
    {"あいうえお かきくけこさしすせそ たちつてと", {"あいうえお", "かきくけこさ", "しすせそ た", "ちつてと"}},
    {"ab cdefg あいうえおかき", {"ab cdefg あ", "いうえおかき"}},
    {"あいうえおかきく第03語です", {"あいうえおか", "きく第03語で", "す"}},
    {"あいうえおかき    くけこ", {"あいうえおか", "き    くけこ"}},
    {"ＡＢＣＤＥＦＧＨＩ", {"ＡＢＣＤＥＦ", "ＧＨＩ"}},
    // Latin words break at blanks; a word longer than the line runs over.
    {"abcdefgh ijklmnopqrstuvwxyz abcd efgh", {"abcdefgh", "ijklmnopqrstuvwxyz", "abcd efgh"}},
    {"ab cdefghijklm", {"ab", "cdefghijklm"}},
    {"abcdef  ghijk lm", {"abcdef", "ghijk lm"}},
    // A blank past the edge with no opportunity before it ends the line;
    // a second blank begins the next one. Japanese text goes back instead.
    {"abcdefghijkl mn", {"abcdefghijkl", "mn"}},
    {"abcdefghijkl  mn", {"abcdefghijkl", " mn"}},
    {"abcdefghijklm  n", {"abcdefghijklm", " n"}},
    {"あいうえおか きく", {"あいうえお", "か きく"}},
    {"あいうえおか  きく", {"あいうえお", "か  きく"}},
    {"aaa bbb ccc dd", {"aaa bbb ccc", "dd"}},
    {"abcdefghijk lm", {"abcdefghijk", "lm"}},
    {"abc defghijk lm", {"abc", "defghijk lm"}},
    {"あいう abcdefgh ij", {"あいう", "abcdefgh ij"}},
    {"abc あいうえお かき", {"abc あいうえ", "お かき"}},
    {"あいうえおか abc", {"あいうえお", "か abc"}},
    {"abc defghiあ jk", {"abc defghi", "あ jk"}},
    {"abcdefghij1234", {"abcdefghij1234"}},
    // ... and after a hyphen, a slash, ! and ?, before $ and %.
    {"abc,def.gh-jkl", {"abc,def.gh-", "jkl"}},
    {"abc,def.gh/jkl", {"abc,def.gh/", "jkl"}},
    {"abcdefghij!klm", {"abcdefghij!", "klm"}},
    {"abcdefghij?klm", {"abcdefghij?", "klm"}},
    {"abcdefghij%klm", {"abcdefghij", "%klm"}},
    {"abcdefghij$klm", {"abcdefghij", "$klm"}},
    {"abc,def.gh(jkl", {"abc,def.gh(jkl"}},
    {"abc,def.gh)jkl", {"abc,def.gh)jkl"}},
    {"abc,def.gh,jkl", {"abc,def.gh,jkl"}},
    {"abc,def.gh.jkl", {"abc,def.gh.jkl"}},
    {"abcdefghij;klm", {"abcdefghij;klm"}},
    {"abcdefghij:klm", {"abcdefghij:klm"}},
    {"abcdefghijk(ab", {"abcdefghijk(ab"}},
    {"abcdefghijkl\"ab", {"abcdefghijkl\"ab"}},
    {"abcdefghijk'ab", {"abcdefghijk'ab"}},
    // Between Japanese and Latin text, either way.
    {"あいうえおabcd efg", {"あいうえお", "abcd efg"}},
    {"あいうえおかabcd efg", {"あいうえおか", "abcd efg"}},
    {"あいうえお12345", {"あいうえお", "12345"}},
    {"ｱｲｳｴｵｶｷｸｹｺｻabc", {"ｱｲｳｴｵｶｷｸｹｺｻ", "abc"}},
    // Never before closing marks, small kana, ー and the like: the character
    // before goes down with it.
    {"あいうえおか、。きくけこさしすせ", {"あいうえお", "か、。きくけ", "こさしすせ"}},
    {"あいうえおか」きくけ", {"あいうえお", "か」きくけ"}},
    {"あいうえおか）きくけ", {"あいうえお", "か）きくけ"}},
    {"あいうえおかーきくけ", {"あいうえお", "かーきくけ"}},
    {"あいうえおかぁきくけ", {"あいうえお", "かぁきくけ"}},
    {"あいうえおかッきくけ", {"あいうえお", "かッきくけ"}},
    {"あいうえおか・きくけ", {"あいうえお", "か・きくけ"}},
    {"あいうえおか！きくけ", {"あいうえお", "か！きくけ"}},
    {"あいうえおか？きくけ", {"あいうえお", "か？きくけ"}},
    {"あいうえおか．きくけ", {"あいうえお", "か．きくけ"}},
    {"あいうえおか，きくけ", {"あいうえお", "か，きくけ"}},
    {"あいうえおか　きくけ", {"あいうえお", "か　きくけ"}},
    {"あいうえおか々きくけ", {"あいうえお", "か々きくけ"}},
    {"あいうえおか\"きく", {"あいうえお", "か\"きく"}},
    {"あいうえおか)きく", {"あいうえお", "か)きく"}},
    {"あいうえおか,きく", {"あいうえお", "か,きく"}},
    {"あいうえおか.きく", {"あいうえお", "か.きく"}},
    // Never after an opening bracket; before one, yes.
    {"あいうえお「かきくけ", {"あいうえお", "「かきくけ"}},
    {"あいうえおか「きくけ", {"あいうえおか", "「きくけ"}},
    {"あいうえおか（きくけ", {"あいうえおか", "（きくけ"}},
    {"あいうえおか(きく", {"あいうえおか", "(きく"}},
    {"あいうえおかＡきくけ", {"あいうえおか", "Ａきくけ"}},
    // Half-width katakana break as the full-width ones.
    {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ ﾀﾁﾂﾃﾄ", {"ｱｲｳｴｵｶｷｸｹｺｻｼ", "ｽｾｿ ﾀﾁﾂﾃﾄ"}},
    {"ｱｲｳｴｵｶｷｸｹｺｻｼｧｽｾｿ", {"ｱｲｳｴｵｶｷｸｹｺｻ", "ｼｧｽｾｿ"}},
    {"ｱｲｳｴｵｶｷｸｹｺｻｼｰｽｾｿ", {"ｱｲｳｴｵｶｷｸｹｺｻ", "ｼｰｽｾｿ"}},
    {"ｱｲｳｴｵｶｷｸｹｺｻｼﾞｽｾｿ", {"ｱｲｳｴｵｶｷｸｹｺｻ", "ｼﾞｽｾｿ"}},
    {"ｱｲｳｴｵｶｷｸｹｺｻｼ｡ｽｾｿ", {"ｱｲｳｴｵｶｷｸｹｺｻ", "ｼ｡ｽｾｿ"}},
    {"ｱｲｳｴｵｶｷｸｹｺｻｼ｢ｽｾｿ", {"ｱｲｳｴｵｶｷｸｹｺｻｼ", "｢ｽｾｿ"}},
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "[" + l + "]";
  return out;
}

TEST(WrapTextTest, BreaksWhereTheReferenceBreaks) {
  for (const Case& c : kCases)
    EXPECT_EQ(layer::WrapText(c.text, kWidth), c.lines)
        << "text (CP932) " << c.text << ": got " << Joined(layer::WrapText(c.text, kWidth));
}

// A blank that does not fit sends the line back to its last opportunity.
TEST(WrapTextTest, ABlankPastTheEdgeSendsTheLineBack) {
  const std::vector<std::string> expected = {"aaa", "bbb", "ccc dd"};
  EXPECT_EQ(layer::WrapText("aaa bbb ccc dd", 56), expected);
  EXPECT_EQ(layer::WrapText("aaa bbb ccc dd", 60), expected);
}

// A box a little narrower moves the break to the blank that now ends the line.
TEST(WrapTextTest, ABlankAtTheEdgeEndsTheLine) {
  const std::vector<std::string> expected = {"あいうえお", "かきくけこ", "さしすせそ", "たちつてと"};
  EXPECT_EQ(layer::WrapText("あいうえお かきくけこさしすせそ たちつてと", 95), expected);
}

}  // namespace
