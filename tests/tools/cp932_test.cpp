// The CP932 helper the tools and the tests share: conversions both ways with
// what cannot be converted marked and located, and what a byte string holds.
#include "tools/cp932/cp932.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A character that CP932 lacks gives one "?", however many bytes it has, while of broken UTF-8
// each byte gives its own.
TEST(Cp932, ConvertsFromUtf8AndMarksWhatItCannotHold) {
  struct Case {
    const char* what;
    std::string utf8;
    std::string cp932;
    // Offsets into the UTF-8 input, not the output: in "aéb😀c" the é begins at byte 1 and, being
    // two bytes long, puts the emoji at byte 4.
    std::vector<size_t> failures;
  };
  const Case cases[] = {
      {"ASCII and line ends", "a\r\nb\n", "a\r\nb\n", {}},
      {"kanji and the ideographic comma", "問、", "\x96\xE2\x81\x41", {}},
      {"both wave dashes are 0x8160", "〜～", "\x81\x60\x81\x60", {}},
      {"NEC row 13", "①", "\x87\x40", {}},
      {"half-width katakana", "ｶ", "\xB6", {}},
      {"outside CP932", "aéb😀c", "a?b?c", {1, 4}},
      {"no UTF-8", "a\xFF" "b", "a?b", {1}},
      {"cut off at the end: each byte begins nothing", "a\xE3\x81", "a??", {1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<size_t> failures;
    EXPECT_EQ(cp932::FromUtf8(c.utf8, &failures), c.cp932) << c.what;
    EXPECT_EQ(failures, c.failures) << c.what;
  }
}

TEST(Cp932, ConvertsToUtf8WithReplacementCharacters) {
  EXPECT_EQ(cp932::ToUtf8("\x96\xE2\x91\xE8"), "問題");
  // EF BF BD is U+FFFD in UTF-8. The next line ends in a lead byte with no second byte.
  EXPECT_EQ(cp932::ToUtf8("a\x80" "b"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(cp932::ToUtf8("ab\x95"), "ab\xEF\xBF\xBD");
}

TEST(Cp932, FindsBytesThatBeginNoCharacter) {
  EXPECT_EQ(cp932::FindInvalid("\x96\xE2 ok \xB6"), std::vector<size_t>{});
  // The extra parentheses keep the macro from splitting its argument at the comma in the braces.
  EXPECT_EQ(cp932::FindInvalid("a\x80" "b\xFF" "c"), (std::vector<size_t>{1, 3}));
}

TEST(Cp932, TellsUtf8FromOtherBytes) {
  EXPECT_TRUE(cp932::IsUtf8("plain"));
  EXPECT_TRUE(cp932::IsUtf8("あ"));
  // These two bytes are あ in CP932; in UTF-8 0x82 can only continue a character. The next line
  // holds two of the three bytes of a character.
  EXPECT_FALSE(cp932::IsUtf8("\x82\xA0"));
  EXPECT_FALSE(cp932::IsUtf8("\xE3\x81"));
}

}  // namespace
