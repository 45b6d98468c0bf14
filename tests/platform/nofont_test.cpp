// The layer's text on a machine without a Japanese font (CTest points
// fontconfig at a setup with no fonts): one line on stderr, nothing drawn,
// and the layout still measures and wraps with the dialog font's sizes.
#include "layer/draw.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NoFontTest, SaysSoOnceDrawsNothingAndKeepsMeasuring) {
  layer::Surface surface;
  surface.Resize(60, 20);

  testing::internal::CaptureStderr();
  const int width = layer::TextWidth("ab\x95\x5C");  // a, b, 表
  layer::DrawText(surface, RECT{0, 0, 60, 20}, 0, 0, "\x95\x5C\x95\x5C", layer::kBlack);
  const int lineHeight = layer::TextLineHeight();
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_NE(said.find("no font found"), std::string::npos) << said;
  EXPECT_NE(said.find("fonts-ipafont-gothic"), std::string::npos) << "names the package: " << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line only: " << said;
  EXPECT_EQ(width, 8 + 8 + 16);
  EXPECT_EQ(lineHeight, 18);
  for (uint32_t p : surface.pixels) ASSERT_EQ(p, layer::kWhite) << "nothing is drawn";

  const std::vector<std::string> lines = layer::WrapText("ab cd\x95\x5C\x95\x5C", 8 * 4);
  const std::vector<std::string> expected = {"ab", "cd\x95\x5C", "\x95\x5C"};
  EXPECT_EQ(lines, expected);
}

}  // namespace
