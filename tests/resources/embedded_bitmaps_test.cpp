// The Linux table of bitmap resources generated from resources/pictures.txt:
// exactly the catalogue's names, each holding its file minus the file header.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "layer/resources.h"
#include "tests/resources/catalogue.h"

namespace {

// Compares the generated embedded_bitmaps table with the catalogue and with the .bmp files on
// disk. The table carries no length: both walks over it stop at the entry whose name is null.
// FindEntry gives the first entry of a name or nullptr, which the per-picture test rules out
// before it reads the entry.
const EmbeddedBitmap* FindEntry(const char* name) {
  for (const EmbeddedBitmap* e = embedded_bitmaps; e->name; ++e)
    if (std::strcmp(e->name, name) == 0) return e;
  return nullptr;
}

TEST(EmbeddedBitmaps, HoldsExactlyTheCatalogueNames) {
  std::set<std::string> expected = CatalogueNames(), actual;
  size_t entries = 0;
  for (const EmbeddedBitmap* e = embedded_bitmaps; e->name; ++e, ++entries) actual.insert(e->name);
  EXPECT_EQ(actual, expected);
  // A set drops repeats, so the count of entries walked is what shows a name listed twice.
  EXPECT_EQ(entries, expected.size()) << "no name twice";
}

class EmbeddedPicture : public testing::TestWithParam<PictureListEntry> {};

TEST_P(EmbeddedPicture, SameBytesAsTheFileWithoutItsHeader) {
  const EmbeddedBitmap* entry = FindEntry(GetParam().name);
  ASSERT_NE(entry, nullptr) << GetParam().name;
  const std::vector<unsigned char> file = ReadPictureFile(GetParam().name);
  // The sizes are asserted, not just expected: a missing file reads as empty, and file.begin() +
  // 14 below would run past its end.
  ASSERT_EQ(file.size(), 15262u);
  ASSERT_EQ(entry->size, 15248u);
  EXPECT_EQ(std::vector<unsigned char>(entry->dib, entry->dib + entry->size),
            std::vector<unsigned char>(file.begin() + 14, file.end()));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EmbeddedPicture, testing::ValuesIn(PICTURE_LIST),
                         [](const auto& info) { return PictureTestName(info.param); });

}  // namespace
