// Every committed picture file: the exact 1-bit bitmap format that the program
// embeds, the white columns that the 585-pixel strip never shows and the white
// rows that the full layout's choice list leaves bare.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "question/layout.h"
#include "tests/resources/catalogue.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kFileSize = 15262;
constexpr size_t kRowBytes = 76;
constexpr int kHeight = 200;

uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t U16(const std::vector<unsigned char>& b, size_t at) { return b[at] | b[at + 1] << 8; }

// Pixel (x, y) counted from the top-left corner; true when white (index 1).
bool IsWhite(const std::vector<unsigned char>& file, int x, int y) {
  size_t row = kFileSize - (y + 1) * kRowBytes;  // rows run bottom-up
  return file[row + x / 8] & (0x80 >> (x % 8));
}

class BitmapFile : public testing::TestWithParam<PictureListEntry> {
 protected:
  void SetUp() override { file = ReadPictureFile(GetParam().name); }
  std::vector<unsigned char> file;
};

TEST_P(BitmapFile, FileHeader) {
  ASSERT_EQ(file.size(), kFileSize) << GetParam().name;
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(U32(file, 2), kFileSize) << "file size field";
  EXPECT_EQ(U32(file, 6), 0u) << "reserved fields";
  EXPECT_EQ(U32(file, 10), 62u) << "pixel offset";
  EXPECT_EQ(file.size() - kFileHeaderSize, 15248u) << "size as a resource";
}

TEST_P(BitmapFile, InfoHeader) {
  ASSERT_EQ(file.size(), kFileSize);
  const size_t h = kFileHeaderSize;
  EXPECT_EQ(U32(file, h + 0), 40u) << "header size";
  EXPECT_EQ(int32_t(U32(file, h + 4)), GetParam().width) << "width";
  EXPECT_EQ(int32_t(U32(file, h + 8)), kHeight) << "height, positive for bottom-up rows";
  EXPECT_EQ(U16(file, h + 12), 1) << "planes";
  EXPECT_EQ(U16(file, h + 14), 1) << "bits per pixel";
  EXPECT_EQ(U32(file, h + 16), 0u) << "compression";
  EXPECT_EQ(U32(file, h + 20), 15200u) << "image size";
  EXPECT_EQ(U32(file, h + 24), 0u) << "horizontal resolution";
  EXPECT_EQ(U32(file, h + 28), 0u) << "vertical resolution";
  EXPECT_EQ(U32(file, h + 32), 2u) << "colours used";
  EXPECT_EQ(U32(file, h + 36), 2u) << "colours important";
}

TEST_P(BitmapFile, ColourTableBlackThenWhite) {
  ASSERT_EQ(file.size(), kFileSize);
  const std::vector<unsigned char> expected = {0, 0, 0, 0, 255, 255, 255, 0};
  EXPECT_EQ(std::vector<unsigned char>(file.begin() + 54, file.begin() + 62), expected);
}

TEST_P(BitmapFile, RowPaddingBitsAreZero) {
  ASSERT_EQ(file.size(), kFileSize);
  const int width = GetParam().width;
  for (int y = 0; y < kHeight; ++y)
    for (int x = width; x < int(kRowBytes * 8); ++x)
      ASSERT_FALSE(IsWhite(file, x, y)) << "padding bit " << x << " of row " << y;
}

TEST_P(BitmapFile, ColumnsBeyondTheStripAreWhite) {
  ASSERT_EQ(file.size(), kFileSize);
  for (int y = 0; y < kHeight; ++y)
    for (int x = STRIP_WIDTH; x < GetParam().width; ++x)
      ASSERT_TRUE(IsWhite(file, x, y)) << "pixel (" << x << ", " << y << ")";
}

// The full layout's list holds whole 18-pixel rows inside a 1-pixel frame, so
// it ends a few rows above the strip's bottom; a picture's ink there would be
// seen under every text question shown after it.
TEST_P(BitmapFile, RowsBelowTheFullListAreWhite) {
  ASSERT_EQ(file.size(), kFileSize);
  constexpr int kFullListOuterHeight = (FULL_LIST_HEIGHT - 2) / 18 * 18 + 2;
  constexpr int kCoveredRows = LISTS_Y + kFullListOuterHeight - STRIP_Y;
  static_assert(kCoveredRows == 192, "the full list covers strip rows 0 to 191");
  for (int y = kCoveredRows; y < kHeight; ++y)
    for (int x = 0; x < GetParam().width; ++x)
      ASSERT_TRUE(IsWhite(file, x, y)) << "pixel (" << x << ", " << y << ")";
}

// A figure in black on a white ground: a blank or inverted render fails here.
TEST_P(BitmapFile, BlackFigureOnWhite) {
  ASSERT_EQ(file.size(), kFileSize);
  int black = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < GetParam().width; ++x) black += !IsWhite(file, x, y);
  const int pixels = GetParam().width * kHeight;
  EXPECT_GT(black, 200) << "black pixels";
  EXPECT_LT(black, pixels / 4) << "black pixels";
}

// The editable source beside each bitmap draws on a canvas of the same size.
TEST_P(BitmapFile, SourceHasTheSameSize) {
  std::ifstream in(std::string(VANTOREL_PICTURE_DIR) + "/src/" + GetParam().name + ".svg");
  ASSERT_TRUE(in) << "no source for " << GetParam().name;
  std::stringstream text;
  text << in.rdbuf();
  const std::string expected =
      "width=\"" + std::to_string(GetParam().width) + "\" height=\"200\"";
  EXPECT_NE(text.str().find(expected), std::string::npos) << "expected " << expected;
}

// A picture added to the folder but not to the list (or left behind when its
// line was removed) would never be built in.
TEST(PictureFolder, HoldsExactlyTheListedPictures) {
  for (const char* folder : {"", "/src"}) {
    const std::string extension = *folder ? ".svg" : ".bmp";
    std::set<std::string> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(VANTOREL_PICTURE_DIR) + folder))
      if (entry.path().extension() == extension) found.insert(entry.path().stem().string());
    EXPECT_EQ(found, CatalogueNames()) << "the " << extension << " files";
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BitmapFile, testing::ValuesIn(PICTURE_LIST),
                         [](const auto& info) { return PictureTestName(info.param); });

}  // namespace
