// The font file's block cache: every read gives the file's own bytes, across
// block edges, at the end of the file, after seeks of every kind and after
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
    rw_ = layer::OpenFontFile(path_.c_str());
    ASSERT_NE(rw_, nullptr);
  }
  void TearDown() override {
    if (rw_) SDL_RWclose(rw_);
    unlink(path_.c_str());
  }
  // Reads `length` bytes at `offset`; the bytes read.
  std::string ReadAt(Sint64 offset, size_t length) {
    EXPECT_EQ(SDL_RWseek(rw_, offset, RW_SEEK_SET), offset);
    std::string out(length, '\0');
    out.resize(SDL_RWread(rw_, out.data(), 1, length));
    return out;
  }

  const std::string bytes_ = FileBytes();
  std::string path_;
  SDL_RWops* rw_ = nullptr;
};

TEST_F(FontFile, ReadsGiveTheFilesBytes) {
  struct Case {
    const char* name;
    Sint64 offset;
    size_t length;
  };
  const Case cases[] = {
      {"start", 0, 10},
      {"across a block edge", 4090, 12},
      {"one whole block", 8192, 4096},
      {"many blocks", 100000, 30000},
      {"back at the start after the cache was filled", 3, 5000},
      {"up to the end", static_cast<Sint64>(200 * 1024 - 7), 7},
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

TEST_F(FontFile, SeeksAndTheEnd) {
  EXPECT_EQ(SDL_RWsize(rw_), static_cast<Sint64>(bytes_.size()));
  EXPECT_EQ(SDL_RWseek(rw_, -3, RW_SEEK_END), static_cast<Sint64>(bytes_.size() - 3));
  char tail[8] = {};
  EXPECT_EQ(SDL_RWread(rw_, tail, 1, sizeof tail), 3u) << "a read stops at the end";
  EXPECT_EQ(std::string(tail, 3), bytes_.substr(bytes_.size() - 3));
  EXPECT_EQ(SDL_RWread(rw_, tail, 1, sizeof tail), 0u) << "nothing after the end";
  EXPECT_EQ(SDL_RWread(rw_, tail, 4, 2), 0u);

  EXPECT_EQ(SDL_RWseek(rw_, 100, RW_SEEK_SET), 100);
  EXPECT_EQ(SDL_RWseek(rw_, 50, RW_SEEK_CUR), 150);
  EXPECT_EQ(SDL_RWtell(rw_), 150);
  EXPECT_EQ(SDL_RWseek(rw_, -200, RW_SEEK_CUR), -1) << "no place before the start";
  EXPECT_EQ(SDL_RWtell(rw_), 150) << "a failed seek moves nothing";
  // Whole items only: 4 items of 5 bytes from 10 bytes before the end.
  SDL_RWseek(rw_, -10, RW_SEEK_END);
  char items[20];
  EXPECT_EQ(SDL_RWread(rw_, items, 5, 4), 2u);
}

TEST(FontFileOpen, AMissingFileGivesNoStream) {
  EXPECT_EQ(layer::OpenFontFile("/nonexistent/vantorel-font.ttf"), nullptr);
}

}  // namespace
