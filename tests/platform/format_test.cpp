// wsprintfA with the conversions the program uses, and its 1023-byte limit.
#include "platform/winapi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each case passes exactly one int; "%%" takes no argument, so "%d%%" fits as well.
struct FormatCase {
  const char* format;
  int number;
  const char* expected;
};

TEST(Wsprintf, NumberConversions) {
  const FormatCase cases[] = {
      {"%d", 0, "0"},       {"%d", -42, "-42"},      {"%3d", 7, "  7"},
      {"%3d", 1234, "1234"}, {"%5d", 25, "   25"},   {"%03d", 7, "007"},
      {"%03d", 120, "120"}, {"%03d", 1000, "1000"},  {"%d%%", 50, "50%"},
  };
  for (const FormatCase& c : cases) {
    char buffer[1024];
    int n = wsprintfA(buffer, c.format, c.number);
    EXPECT_STREQ(buffer, c.expected) << c.format << " with " << c.number;
    // The result counts the bytes written without the ending zero. A width is a minimum: 1234
    // under "%3d" keeps all four digits.
    EXPECT_EQ(n, static_cast<int>(strlen(c.expected))) << c.format << " with " << c.number;
  }
}

TEST(Wsprintf, TitleLineAndCp932Text) {
  char buffer[1024];
  wsprintfA(buffer, "Vantorel %3d/%3d miss:%d", 7, 120, 2);
  EXPECT_STREQ(buffer, "Vantorel   7/120 miss:2");
  // "問題番号%03d\n%s": the CP932 bytes pass through unchanged.
  wsprintfA(buffer, "\x96\xE2\x91\xE8\x94\xD4\x8D\x86%03d\n%s", 5, "\x81\x9B");
  // The literal is split before "005" because a hex escape takes every hex digit that follows, and
  // would swallow them after \x86.
  EXPECT_STREQ(buffer, "\x96\xE2\x91\xE8\x94\xD4\x8D\x86" "005\n\x81\x9B");
}

TEST(Wsprintf, StopsAt1023BytesAndAZero) {
  std::string longText(2000, 'x');
  char buffer[1100];
  // The fill makes a stray write visible: text takes bytes 0 to 1022, the zero byte 1023, and byte
  // 1024 must still be '#'.
  memset(buffer, '#', sizeof buffer);
  int n = wsprintfA(buffer, "%s", longText.c_str());
  EXPECT_EQ(n, 1023);
  EXPECT_EQ(strlen(buffer), 1023u);
  EXPECT_EQ(buffer[1024], '#') << "nothing written past the limit";
}

}  // namespace
