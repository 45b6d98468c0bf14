// The layer's text on a machine with no Japanese font but other fonts (CTest
// points fontconfig at a setup with Latin fonts only): one line on stderr
// naming the package that gives the Japanese font, and the ASCII texts are
// still drawn in the font fontconfig likes best.
#include "layer/draw.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LatinFontTest, SaysWhichPackageIsMissingOnceAndStillDrawsAscii) {
  layer::Surface surface;
  surface.Resize(40, 20);

  testing::internal::CaptureStderr();
  const int width = layer::TextWidth("OK");
  layer::DrawText(surface, RECT{0, 0, 40, 20}, 2, 2, "OK", layer::kBlack);
  layer::DrawText(surface, RECT{0, 0, 40, 20}, 2, 2, "OK", layer::kBlack);
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_NE(said.find("no Japanese font"), std::string::npos) << said;
  EXPECT_NE(said.find("fonts-ipafont-gothic"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line only: " << said;
  EXPECT_GT(width, 0);
  int inked = 0;
  for (uint32_t p : surface.pixels) inked += p != layer::kWhite;
  EXPECT_GT(inked, 10) << "\"OK\" is drawn";
}

}  // namespace
