// The font file's block cache: every read gives the file's own bytes, across
// block edges, at the end of the file, at offsets outside it and after
// blocks were evicted by reads all over a file larger than the cache.
#include "fontfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// 200 KB, more than the cache holds, each byte telling where it is.
std::string FileBytes() {
  std::string bytes(200 * 1024, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131) ^ (i >> 9));
  return bytes;
}

class FontFile : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "vantorel-font-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    ASSERT_GE(fd, 0);
    path_ = name.data();
    ASSERT_EQ(write(fd, bytes_.data(), bytes_.size()), static_cast<ssize_t>(bytes_.size()));
    close(fd);
    file_ = layer::OpenFontFile(path_.c_str());
    ASSERT_NE(file_, nullptr);
  }
  void TearDown() override {
    if (file_) layer::CloseFontFile(file_);
    unlink(path_.c_str());
  }
  // Reads `length` bytes at `offset`; the bytes read.
  std::string ReadAt(int64_t offset, size_t length) {
    std::string out(length, '\0');
    out.resize(layer::ReadFontFile(file_, offset, out.data(), length));
    return out;
  }

  const std::string bytes_ = FileBytes();
  std::string path_;
  layer::CachedFontFile* file_ = nullptr;
};

TEST_F(FontFile, ReadsGiveTheFilesBytes) {
  struct Case {
    const char* name;
    int64_t offset;
    size_t length;
  };
  const Case cases[] = {
      {"start", 0, 10},
      {"across a block edge", 4090, 12},
      {"one whole block", 8192, 4096},
      {"many blocks", 100000, 30000},
      {"back at the start after the cache was filled", 3, 5000},
      {"up to the end", static_cast<int64_t>(200 * 1024 - 7), 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAt(c.offset, c.length), bytes_.substr(c.offset, c.length));
  }
}

TEST_F(FontFile, EveryBlockReadAgainAfterEviction) {
  // Twice over the whole file in small reads: the second pass finds none of
  // the early blocks still cached.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t at = 0; at < bytes_.size(); at += 1000) {
      size_t length = std::min<size_t>(700, bytes_.size() - at);
      ASSERT_EQ(ReadAt(at, length), bytes_.substr(at, length)) << "pass " << pass << " at " << at;
    }
  }
}

TEST_F(FontFile, TheEndAndOffsetsOutsideTheFile) {
  EXPECT_EQ(layer::FontFileSize(file_), static_cast<int64_t>(bytes_.size()));
  const int64_t size = static_cast<int64_t>(bytes_.size());
  EXPECT_EQ(ReadAt(size - 3, 8), bytes_.substr(bytes_.size() - 3)) << "a read stops at the end";
  EXPECT_EQ(ReadAt(size, 8), "") << "nothing at the end";
  EXPECT_EQ(ReadAt(size + 100, 8), "") << "nothing after the end";
  EXPECT_EQ(ReadAt(-1, 8), "") << "no place before the start";
  EXPECT_EQ(ReadAt(150, 5), bytes_.substr(150, 5)) << "reads after those still work";
}

TEST(FontFileOpen, AMissingFileGivesNoStream) {
  EXPECT_EQ(layer::OpenFontFile("/nonexistent/vantorel-font.ttf"), nullptr);
}

}  // namespace
