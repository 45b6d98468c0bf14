// Tests of the drawing side's GDI: pictures loaded by name from a small table
// of 1-bit DIBs made here, memory DCs, BitBlt pixel for pixel with its
// clipping, and the count of live GDI objects.
#include "layer/draw.h"
#include "layer/resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using layer::Surface;

// The pixel (x, y) of a test picture, counted from its top-left corner, as a
// colour-table index. Irregular on purpose so that a swapped row, a shifted
// bit or a mirrored byte changes some pixel.
int PatternIndex(int x, int y) { return ((x * 7 + y * 13 + (x * y) % 5) % 3) == 0 ? 1 : 0; }

struct TestPicture {
  const char* name;
  int width;
  int height;  // positive: rows stored bottom-up, as the program's pictures are
  uint32_t color0;
  uint32_t color1;
};

// 37 columns pad each row to 64 bits; the table's colours are stored blue,
// green, red, zero, so 0x123456 must not come out as 0x563412.
const TestPicture kPictures[] = {
    {"ODDWIDTH", 37, 5, 0x000000, 0xFFFFFF},
    {"SWAPPED", 33, 4, 0xFFFFFF, 0x000000},
    {"COLOURED", 9, 3, 0x123456, 0xABCDEF},
    {"TOPDOWN", 12, -3, 0x000000, 0xFFFFFF},
};

void PutU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutU16(std::vector<unsigned char>& out, uint16_t v) {
  out.push_back(static_cast<unsigned char>(v));
  out.push_back(static_cast<unsigned char>(v >> 8));
}
void PutColor(std::vector<unsigned char>& out, uint32_t rgb) {
  out.push_back(static_cast<unsigned char>(rgb));        // blue
  out.push_back(static_cast<unsigned char>(rgb >> 8));   // green
  out.push_back(static_cast<unsigned char>(rgb >> 16));  // red
  out.push_back(0);
}

// A packed 1-bit DIB: BITMAPINFOHEADER, two colours, rows padded to 32 bits,
// the leftmost pixel in the highest bit.
std::vector<unsigned char> MakeDib(const TestPicture& p) {
  const int rows = p.height < 0 ? -p.height : p.height;
  const int stride = (p.width + 31) / 32 * 4;
  std::vector<unsigned char> dib;
  PutU32(dib, 40);
  PutU32(dib, static_cast<uint32_t>(p.width));
  PutU32(dib, static_cast<uint32_t>(p.height));
  PutU16(dib, 1);   // planes
  PutU16(dib, 1);   // bits per pixel
  PutU32(dib, 0);   // BI_RGB
  PutU32(dib, static_cast<uint32_t>(stride * rows));
  PutU32(dib, 0);
  PutU32(dib, 0);
  PutU32(dib, 2);   // colours used
  PutU32(dib, 2);   // colours important
  PutColor(dib, p.color0);
  PutColor(dib, p.color1);
  for (int stored = 0; stored < rows; ++stored) {
    const int y = p.height > 0 ? rows - 1 - stored : stored;
    std::vector<unsigned char> row(stride, 0);
    for (int x = 0; x < p.width; ++x) {
      if (PatternIndex(x, y) == 1) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
    dib.insert(dib.end(), row.begin(), row.end());
  }
  return dib;
}

const std::vector<unsigned char> kDibs[] = {MakeDib(kPictures[0]), MakeDib(kPictures[1]),
                                            MakeDib(kPictures[2]), MakeDib(kPictures[3])};

uint32_t ExpectedColor(const TestPicture& p, int x, int y) {
  return PatternIndex(x, y) == 1 ? p.color1 : p.color0;
}

}  // namespace

const EmbeddedBitmap embedded_bitmaps[] = {
    {kPictures[0].name, kDibs[0].data(), kDibs[0].size()},
    {kPictures[1].name, kDibs[1].data(), kDibs[1].size()},
    {kPictures[2].name, kDibs[2].data(), kDibs[2].size()},
    {kPictures[3].name, kDibs[3].data(), kDibs[3].size()},
    {nullptr, nullptr, 0},
};

namespace {

constexpr uint32_t kUntouched = 0x808080;  // no test picture has this colour

// A 64 x 16 surface filled with kUntouched and a window DC on it; every test
// ends with all of its GDI objects freed.
class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    surface.Resize(64, 16);
    std::fill(surface.pixels.begin(), surface.pixels.end(), kUntouched);
    liveBefore = layer::LiveGdiObjects();
  }
  void TearDown() override {
    for (HDC dc : windowDcs) layer::FreeWindowDC(dc);
    EXPECT_EQ(layer::LiveGdiObjects(), liveBefore) << "a test left GDI objects behind";
  }
  HDC WindowDc(POINT origin, RECT clip) {
    windowDcs.push_back(layer::CreateWindowDC(&surface, origin, clip));
    return windowDcs.back();
  }
  HDC WholeSurfaceDc() { return WindowDc(POINT{0, 0}, RECT{0, 0, 64, 16}); }

  // What the program's paint handler does: load, select, copy, free.
  void Paint(HDC dc, const char* name, int x, int y, int w, int h, int srcX = 0, int srcY = 0) {
    HBITMAP picture = LoadBitmapA(nullptr, name);
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, picture);
    EXPECT_TRUE(BitBlt(dc, x, y, w, h, memory, srcX, srcY, SRCCOPY));
    EXPECT_TRUE(DeleteDC(memory));
    DeleteObject(picture);
  }

  // Counts the surface pixels that differ from `expected(x, y)` and describes
  // the first one.
  template <class Expected>
  int Mismatches(Expected expected, std::string* first) {
    int count = 0;
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.width; ++x) {
        const uint32_t want = expected(x, y);
        const uint32_t got = surface.At(x, y);
        if (want != got && count++ == 0) {
          char text[96];
          std::snprintf(text, sizeof text, "first at (%d, %d): expected %06X, got %06X", x, y,
                        static_cast<unsigned>(want), static_cast<unsigned>(got));
          *first = text;
        }
      }
    }
    return count;
  }

  Surface surface;
  std::vector<HDC> windowDcs;
  int liveBefore = 0;
};

TEST_F(GdiTest, BlitCopiesEveryPixelOfThePicture) {
  for (const TestPicture& p : kPictures) {
    SCOPED_TRACE(p.name);
    std::fill(surface.pixels.begin(), surface.pixels.end(), kUntouched);
    const int rows = p.height < 0 ? -p.height : p.height;
    const int left = 3, top = 2;
    Paint(WholeSurfaceDc(), p.name, left, top, p.width, rows);
    std::string first;
    const int bad = Mismatches(
        [&](int x, int y) {
          const bool inside = x >= left && x < left + p.width && y >= top && y < top + rows;
          return inside ? ExpectedColor(p, x - left, y - top) : kUntouched;
        },
        &first);
    EXPECT_EQ(bad, 0) << first;
  }
}

TEST_F(GdiTest, BlitWritesNothingBeyondTheSourcePicture) {
  // As the program copies 585 x 200 from a 580-wide picture: the block is
  // larger than the picture, and the part beyond it keeps what was there.
  const TestPicture& p = kPictures[0];
  Paint(WholeSurfaceDc(), p.name, 10, 4, 60, 40);
  std::string first;
  const int bad = Mismatches(
      [&](int x, int y) {
        const bool inside = x >= 10 && x < 10 + p.width && y >= 4 && y < 4 + p.height;
        return inside ? ExpectedColor(p, x - 10, y - 4) : kUntouched;
      },
      &first);
  EXPECT_EQ(bad, 0) << first;
}

TEST_F(GdiTest, BlitTakesTheSourceOffsetAndTheDcOrigin) {
  // The DC's (0, 0) is surface point (20, 3); picture point (4, 1) and on
  // land at DC point (1, 2), that is surface point (21, 5).
  const TestPicture& p = kPictures[0];
  Paint(WindowDc(POINT{20, 3}, RECT{0, 0, 64, 16}), p.name, 1, 2, 10, 3, 4, 1);
  std::string first;
  const int bad = Mismatches(
      [&](int x, int y) {
        const bool inside = x >= 21 && x < 31 && y >= 5 && y < 8;
        return inside ? ExpectedColor(p, x - 21 + 4, y - 5 + 1) : kUntouched;
      },
      &first);
  EXPECT_EQ(bad, 0) << first;
}

TEST_F(GdiTest, BlitStaysInsideTheDcClip) {
  // Only the part of the window that needs paint is drawn.
  const TestPicture& p = kPictures[0];
  const RECT clip{8, 1, 20, 4};
  Paint(WindowDc(POINT{0, 0}, clip), p.name, 5, 0, p.width, p.height);
  std::string first;
  const int bad = Mismatches(
      [&](int x, int y) {
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        return inside ? ExpectedColor(p, x - 5, y) : kUntouched;
      },
      &first);
  EXPECT_EQ(bad, 0) << first;
}

TEST_F(GdiTest, BlitClipsAtTheSurfaceEdges) {
  const TestPicture& p = kPictures[0];
  Paint(WindowDc(POINT{0, 0}, RECT{-100, -100, 1000, 1000}), p.name, 40, 13, p.width, p.height);
  Paint(WindowDc(POINT{0, 0}, RECT{-100, -100, 1000, 1000}), p.name, -30, -2, p.width, p.height);
  std::string first;
  const int bad = Mismatches(
      [&](int x, int y) {
        if (x >= 40 && y >= 13) return ExpectedColor(p, x - 40, y - 13);
        if (x < 7 && y < 3) return ExpectedColor(p, x + 30, y + 2);
        return kUntouched;
      },
      &first);
  EXPECT_EQ(bad, 0) << first;
}

TEST_F(GdiTest, PictureNamesIgnoreLetterCase) {
  struct Case {
    const char* name;
    bool found;
  };
  const Case cases[] = {
      {"ODDWIDTH", true},   {"oddwidth", true}, {"OddWidth", true},  {"swapped", true},
      {"ODDWIDT", false},   {"ODDWIDTHS", false}, {"ODD WIDTH", false}, {"", false},
      {nullptr, false},     {MAKEINTRESOURCEA(1), false},
  };
  for (const Case& c : cases) {
    const char* shown = c.name == nullptr ? "(null)" : IS_INTRESOURCE(c.name) ? "#1" : c.name;
    HBITMAP picture = LoadBitmapA(nullptr, c.name);
    EXPECT_EQ(picture != nullptr, c.found) << "name " << shown;
    if (picture != nullptr) {
      EXPECT_TRUE(DeleteObject(picture)) << "name " << shown;
    }
  }
}

TEST_F(GdiTest, LowerCaseNameLoadsTheSamePixels) {
  const TestPicture& p = kPictures[1];
  Paint(WholeSurfaceDc(), "Swapped", 0, 0, p.width, p.height);
  std::string first;
  const int bad = Mismatches(
      [&](int x, int y) {
        return x < p.width && y < p.height ? ExpectedColor(p, x, y) : kUntouched;
      },
      &first);
  EXPECT_EQ(bad, 0) << first;
}

TEST_F(GdiTest, UnknownPictureCopiesNothing) {
  // The program's paint handler does not check the load: it selects the null
  // picture and copies from a DC that holds only its default bitmap.
  HDC dc = WholeSurfaceDc();
  HBITMAP picture = LoadBitmapA(nullptr, "NOSUCHPICTURE");
  EXPECT_EQ(picture, nullptr);
  HDC memory = CreateCompatibleDC(dc);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(SelectObject(memory, picture), nullptr);
  BitBlt(dc, 0, 0, 64, 16, memory, 0, 0, SRCCOPY);
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_FALSE(DeleteObject(picture));
  std::string first;
  EXPECT_EQ(Mismatches([](int, int) { return kUntouched; }, &first), 0) << first;
}

TEST_F(GdiTest, OnlySourceCopyIsSupported) {
  HDC dc = WholeSurfaceDc();
  HBITMAP picture = LoadBitmapA(nullptr, "ODDWIDTH");
  HDC memory = CreateCompatibleDC(dc);
  SelectObject(memory, picture);
  const DWORD kSrcInvert = 0x00660046;
  EXPECT_FALSE(BitBlt(dc, 0, 0, 37, 5, memory, 0, 0, kSrcInvert));
  DeleteDC(memory);
  DeleteObject(picture);
  std::string first;
  EXPECT_EQ(Mismatches([](int, int) { return kUntouched; }, &first), 0) << first;
}

TEST_F(GdiTest, LiveObjectsCountPicturesAndMemoryDcs) {
  HDC dc = WholeSurfaceDc();
  EXPECT_EQ(layer::LiveGdiObjects(), liveBefore) << "window DCs are not counted";
  HBITMAP picture = LoadBitmapA(nullptr, "ODDWIDTH");
  EXPECT_EQ(layer::LiveGdiObjects(), liveBefore + 1);
  HDC memory = CreateCompatibleDC(dc);
  EXPECT_EQ(layer::LiveGdiObjects(), liveBefore + 2);
  SelectObject(memory, picture);
  EXPECT_FALSE(DeleteObject(picture)) << "a selected bitmap cannot be deleted";
  EXPECT_EQ(layer::LiveGdiObjects(), liveBefore + 2);
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_EQ(layer::LiveGdiObjects(), liveBefore + 1);
  EXPECT_TRUE(DeleteObject(picture));
  EXPECT_EQ(layer::LiveGdiObjects(), liveBefore);
  EXPECT_FALSE(DeleteObject(picture)) << "a deleted bitmap is gone";
  EXPECT_FALSE(DeleteDC(memory)) << "a deleted DC is gone";
}

TEST_F(GdiTest, RepeatedPaintsHoldNothing) {
  HDC dc = WholeSurfaceDc();
  for (int i = 0; i < 200; ++i) Paint(dc, "ODDWIDTH", 0, 0, 585, 200);
  EXPECT_EQ(layer::LiveGdiObjects(), liveBefore);
}

TEST_F(GdiTest, SelectObjectReturnsThePreviousBitmap) {
  HDC dc = WholeSurfaceDc();
  HBITMAP picture = LoadBitmapA(nullptr, "ODDWIDTH");
  HDC memory = CreateCompatibleDC(dc);
  HDC other = CreateCompatibleDC(dc);
  HGDIOBJ original = SelectObject(memory, picture);
  ASSERT_NE(original, nullptr) << "a new memory DC holds a default bitmap";
  EXPECT_NE(original, static_cast<HGDIOBJ>(picture));
  EXPECT_EQ(SelectObject(other, picture), nullptr) << "a bitmap is in one DC at a time";
  EXPECT_EQ(SelectObject(memory, original), static_cast<HGDIOBJ>(picture));
  EXPECT_TRUE(DeleteObject(picture)) << "no longer selected";
  EXPECT_TRUE(DeleteObject(original)) << "the default bitmap is a stock object";
  EXPECT_EQ(SelectObject(dc, original), nullptr) << "window DCs take no bitmap";
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_FALSE(DeleteDC(dc)) << "window DCs are freed by EndPaint";
}

TEST_F(GdiTest, StockWhiteBrushAndSharedImagesAreNotCounted) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  ASSERT_NE(white, nullptr);
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), white);
  EXPECT_EQ(layer::BrushColor(static_cast<HBRUSH>(white)), layer::kWhite);
  EXPECT_TRUE(DeleteObject(white));
  EXPECT_EQ(GetStockObject(WHITE_BRUSH), white) << "deleting a stock object does nothing";

  HANDLE icon = LoadImageA(nullptr, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
  HANDLE cursor = LoadImageA(nullptr, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE);
  EXPECT_NE(icon, nullptr);
  EXPECT_NE(cursor, nullptr);
  EXPECT_NE(icon, cursor);
  EXPECT_EQ(LoadImageA(nullptr, IDI_APPLICATION, IMAGE_ICON, 0, 0, LR_SHARED), icon);
  EXPECT_EQ(layer::LiveGdiObjects(), liveBefore);
}

TEST_F(GdiTest, FillAndFrameStayInsideClipAndSurface) {
  const RECT clip{2, 2, 62, 14};
  layer::Fill(surface, clip, RECT{-5, -5, 10, 10}, layer::kWhite);
  layer::Frame(surface, clip, RECT{20, 3, 30, 8}, layer::kBlack);
  layer::Fill(surface, RECT{0, 0, 1000, 1000}, RECT{60, 12, 100, 100}, 0x00FF00);
  std::string first;
  const int bad = Mismatches(
      [](int x, int y) -> uint32_t {
        if (x >= 60 && y >= 12) return 0x00FF00;
        if (x >= 2 && x < 10 && y >= 2 && y < 10) return layer::kWhite;
        const bool onFrame = x >= 20 && x < 30 && y >= 3 && y < 8 &&
                             (x == 20 || x == 29 || y == 3 || y == 7);
        return onFrame ? layer::kBlack : kUntouched;
      },
      &first);
  EXPECT_EQ(bad, 0) << first;
}

}  // namespace
