// Tests of the layer's text: CP932 to UTF-8 through iconv, line breaking that
// keeps two-byte characters whole, and drawing in the Japanese UI font.
#include "layer/draw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using layer::Cp932ToUtf8;
using layer::TextWidth;
using layer::WrapText;

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST(Cp932ToUtf8Test, ConvertsTheProgramsCharacters) {
  struct Case {
    const char* what;
    std::string cp932;
    std::string utf8;
  };
  const Case cases[] = {
      {"ASCII", "OK abc 123", "OK abc 123"},
      {"empty", "", ""},
      {"correct mark", "\x81\x9B", "○"},
      {"wrong mark", "\x81\x7E", "×"},
      {"second byte 0x5C", "\x95\x5C", "表"},
      {"second byte 0x5C, katakana", "\x83\x5C\x83\x74\x83\x67", "ソフト"},
      {"question number", "\x96\xE2\x91\xE8\x94\xD4\x8D\x86" "001", "問題番号001"},
      {"half-width katakana", "\xB1\xB2", "ｱｲ"},
      {"CP932 wave dash", "\x81\x60", "～"},
      {"CP932 extension (NEC row 13)", "\x87\x40", "①"},
      {"error box title", "\x83\x47\x83\x89\x81\x5B", "エラー"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.what << ": CP932 " << Hex(c.cp932);
  }
}

TEST(Cp932ToUtf8Test, InvalidBytesBecomeReplacementCharacters) {
  // 0x81 0x20 is a lead byte without a valid second byte; a lead byte at the
  // very end has none at all. The text around them survives.
  EXPECT_EQ(Cp932ToUtf8(std::string("a\x81 b")), "a\xEF\xBF\xBD b");
  EXPECT_EQ(Cp932ToUtf8(std::string("ab\x95")), "ab\xEF\xBF\xBD");
}

// The characters of a CP932 line, each one or two bytes, or an empty vector if
// the line ends in the middle of a two-byte character.
std::vector<std::string> Characters(const std::string& line, bool* whole) {
  std::vector<std::string> chars;
  *whole = true;
  for (size_t i = 0; i < line.size();) {
    const unsigned char b = static_cast<unsigned char>(line[i]);
    const size_t n = ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) ? 2 : 1;
    if (i + n > line.size()) *whole = false;
    chars.push_back(line.substr(i, n));
    i += n;
  }
  return chars;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += "[" + line + "]";
  return out;
}

// Full-width 表 (0x95 0x5C) and ソ (0x83 0x5C) hide an ASCII backslash in their
// second byte; a line breaker that looked at single bytes would cut them.
const std::string kTable = "\x95\x5C";
const std::string kSo = "\x83\x5C";

TEST(WrapTextTest, NewlineBreaksTheLine) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"ab\ncd", {"ab", "cd"}},
      {"ab\n\ncd", {"ab", "", "cd"}},
      {"ab\r\ncd", {"ab", "cd"}},
      {"ab\rcd", {"ab", "cd"}},  // a lone CR breaks the line too
      {"ab\r\rcd", {"ab", "", "cd"}},
      {"ab\tcd", {"ab\tcd"}},  // a TAB stays, for the drawing to expand
      {"\n", {"", ""}},
      {"one line", {"one line"}},
      {kTable + "\n" + kSo, {kTable, kSo}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapText(c.text, 1000), c.lines) << "text " << Hex(c.text);
  }
}

TEST(TabbedTextTest, ATabMovesOnToTheNextStopEightHalfWidthsApart) {
  const int stop = 8 * TextWidth("0");
  EXPECT_EQ(layer::TabStopWidth(), stop);
  EXPECT_EQ(layer::TabbedTextWidth("\t"), stop);
  EXPECT_EQ(layer::TabbedTextWidth("ab\t"), stop);
  EXPECT_EQ(layer::TabbedTextWidth("ab\tcd"), stop + TextWidth("cd"));
  EXPECT_EQ(layer::TabbedTextWidth("01234567\tx"), 2 * stop + TextWidth("x"));
  EXPECT_EQ(layer::TabbedTextWidth("a\t\tb"), 2 * stop + TextWidth("b"));
  EXPECT_EQ(layer::TabbedTextWidth("plain"), TextWidth("plain"));
}

TEST(WrapTextTest, LongLineWrapsAtTheLastBlankThatFits) {
  const std::string text = "aaa bbb ccc dd";
  const std::vector<std::string> expected = {"aaa bbb", "ccc dd"};
  // Any width from "aaa bbb " (the blank must fit too, as on the reference)
  // up to just below "aaa bbb ccc" gives the same.
  for (int width = TextWidth("aaa bbb "); width < TextWidth("aaa bbb ccc"); ++width) {
    EXPECT_EQ(WrapText(text, width), expected) << "width " << width << ": " << Join(WrapText(text, width));
  }
}

TEST(WrapTextTest, LineWithoutBlanksWrapsBetweenCharacters) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += kTable;
  const int width = TextWidth(kTable + kTable + kTable);
  const std::vector<std::string> expected = {kTable + kTable + kTable, kTable + kTable + kTable,
                                             kTable + kTable + kTable, kTable};
  EXPECT_EQ(WrapText(text, width), expected) << Join(WrapText(text, width));
}

TEST(WrapTextTest, NeverSplitsATwoByteCharacterAtAnyWidth) {
  // Mixed text: ASCII, blanks, and two-byte characters whose second byte is
  // 0x5C or in the ASCII letter range (0x83 0x41 is ア).
  const std::string text = "Q1 " + kTable + kSo + "ab" + kTable + " \x83\x41\x83\x41" + "x " +
                           kSo + kSo + kSo + "end";
  for (int width = 1; width <= TextWidth(text) + 1; ++width) {
    const std::vector<std::string> lines = WrapText(text, width);
    std::string joined;
    for (const std::string& line : lines) {
      bool whole = false;
      const std::vector<std::string> chars = Characters(line, &whole);
      EXPECT_TRUE(whole) << "width " << width << " line " << Hex(line);
      EXPECT_FALSE(line.empty()) << "width " << width;
      // Only a run of Latin letters and figures, which has no break in it,
      // runs past the box's edge.
      if (chars.size() > 1 && TextWidth(line) > width) {
        for (const std::string& c : chars)
          EXPECT_TRUE(c.size() == 1 && c != " ") << "width " << width << " line " << Hex(line);
      }
      joined += line;
    }
    // Only the blanks at the breaks are dropped.
    std::string withoutBlanks;
    for (char c : text) {
      if (c != ' ') withoutBlanks += c;
    }
    std::string joinedWithoutBlanks;
    for (char c : joined) {
      if (c != ' ') joinedWithoutBlanks += c;
    }
    EXPECT_EQ(joinedWithoutBlanks, withoutBlanks) << "width " << width;
  }
}

TEST(TextTest, LineHeightAndWidthsFitTheListRows) {
  // The system font is 16 px to the em and its line is a list row, 18 px; a
  // two-byte character is twice as wide as a half-width one. The message
  // boxes' font is 12 px to the em, its line 13 px.
  EXPECT_EQ(layer::TextLineHeight(), 18);
  EXPECT_EQ(layer::TextLineHeight(layer::Font::kMessage), 13);
  EXPECT_EQ(TextWidth(kTable), 16);
  EXPECT_EQ(TextWidth("0"), 8);
  EXPECT_EQ(TextWidth(""), 0);
  // Every character takes a fixed cell; a control character shows as the
  // missing-glyph box, a whole em wide.
  EXPECT_EQ(TextWidth("A\tB"), 8 + 16 + 8);
  EXPECT_EQ(TextWidth("a\x01" + kTable), 8 + 16 + 16);
  EXPECT_EQ(TextWidth("\xB1"), 8);  // a half-width katakana
  EXPECT_EQ(layer::TextWidth(kTable, layer::Font::kMessage), 12);
  EXPECT_EQ(layer::TextWidth("0", layer::Font::kMessage), 6);
}

class DrawTextTest : public ::testing::Test {
 protected:
  void SetUp() override { surface.Resize(120, 30); }

  // The dark pixels (all channels below 0x80) and their bounding box.
  int DarkPixels(RECT* box) const {
    int count = 0;
    *box = RECT{1000, 1000, -1, -1};
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.width; ++x) {
        const uint32_t p = surface.At(x, y);
        if ((p >> 16 & 0xFF) < 0x80 && (p >> 8 & 0xFF) < 0x80 && (p & 0xFF) < 0x80) {
          ++count;
          box->left = std::min<LONG>(box->left, x);
          box->top = std::min<LONG>(box->top, y);
          box->right = std::max<LONG>(box->right, x + 1);
          box->bottom = std::max<LONG>(box->bottom, y + 1);
        }
      }
    }
    return count;
  }

  layer::Surface surface;
};

TEST_F(DrawTextTest, DrawsDarkPixelsWithinTheTextsBox) {
  const std::string text = "\x96\xE2\x91\xE8" "001";  // 問題001
  layer::DrawText(surface, RECT{0, 0, 120, 30}, 10, 5, text, layer::kBlack);
  RECT box;
  const int dark = DarkPixels(&box);
  EXPECT_GT(dark, 40) << "the text left too little ink";
  EXPECT_GE(box.left, 10);
  EXPECT_GE(box.top, 5);
  EXPECT_LE(box.right, 10 + TextWidth(text));
  EXPECT_LE(box.bottom, 5 + layer::TextLineHeight());
  EXPECT_GT(box.right - box.left, TextWidth(text) / 2) << "the whole text is drawn";
}

TEST_F(DrawTextTest, DrawsNothingOutsideTheClip) {
  const RECT clip{0, 0, 16, 30};
  layer::DrawText(surface, clip, 10, 5, kTable + kTable + kTable, layer::kBlack);
  RECT box;
  EXPECT_GT(DarkPixels(&box), 0);
  EXPECT_LE(box.right, clip.right);
  for (int y = 0; y < surface.height; ++y) {
    for (int x = clip.right; x < surface.width; ++x) {
      ASSERT_EQ(surface.At(x, y), layer::kWhite) << "(" << x << ", " << y << ")";
    }
  }
}

TEST_F(DrawTextTest, DrawsInTheGivenColour) {
  layer::DrawText(surface, RECT{0, 0, 120, 30}, 0, 0, kTable, 0x0000FF);
  int blue = 0;
  for (uint32_t p : surface.pixels) {
    if (p == 0x0000FF) ++blue;
    EXPECT_EQ(p & 0xFF, 0xFFu) << "blue over white keeps full blue";
  }
  EXPECT_GT(blue, 5) << "fully covered pixels are the text colour";
}

}  // namespace
