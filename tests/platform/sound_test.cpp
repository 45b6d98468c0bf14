// Tests of PlaySoundA: every name is recorded in order, a missing or broken
// file is silent, and a real WAV written here is accepted in more than one
// sample format. Runs in a fresh directory of its own, since sounds are found
// by bare name in the current directory.
#include "layer/draw.h"
#include "layer/testdriver.h"
#include "soundfixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kFlags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;

class SoundTest : public SoundDirectoryTest {
 protected:
  std::vector<std::string> RequestedSince(size_t before) const {
    const std::vector<std::string> all = testdriver::GetSoundsRequested();
    return std::vector<std::string>(all.begin() + before, all.end());
  }
};

TEST_F(SoundTest, RecordsEveryNameInOrder) {
  const size_t before = testdriver::GetSoundsRequested().size();
  PlaySoundA("seikai.wav", nullptr, kFlags);
  PlaySoundA("miss.wav", nullptr, kFlags);
  PlaySoundA("miss.wav", nullptr, kFlags);
  const std::vector<std::string> expected = {"seikai.wav", "miss.wav", "miss.wav"};
  EXPECT_EQ(RequestedSince(before), expected);
}

TEST_F(SoundTest, MissingOrBrokenFileIsSilent) {
  FILE* f = std::fopen("broken.wav", "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("RIFF this is not a wave file", f);
  std::fclose(f);
  f = std::fopen("empty.wav", "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);

  for (const char* name : {"seikai.wav", "broken.wav", "empty.wav"}) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(PlaySoundA(name, nullptr, kFlags)) << name;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name << " is reported nowhere";
  }
}

TEST_F(SoundTest, RealWavFilesArePlayed) {
  struct Case {
    int rate, channels, bits;
  };
  // The device's format is SDL's choice; these need converting to it.
  const Case cases[] = {{8000, 1, 8}, {22050, 2, 16}, {44100, 1, 16}};
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteWav("seikai.wav", c.rate, c.channels, c.bits, c.rate / 10));
    EXPECT_TRUE(PlaySoundA("seikai.wav", nullptr, kFlags))
        << c.rate << " Hz, " << c.channels << " channels, " << c.bits << " bits";
  }
}

TEST_F(SoundTest, PlayingReturnsAtOnceAndANewSoundStopsTheOldOne) {
  // Ten seconds of sound are still queued when the call returns; a tenth of a
  // second played next replaces them instead of waiting behind them.
  ASSERT_TRUE(WriteWav("miss.wav", 8000, 1, 8, 80000));
  ASSERT_TRUE(WriteWav("seikai.wav", 8000, 1, 8, 800));
  ASSERT_TRUE(PlaySoundA("miss.wav", nullptr, kFlags));
  const uint32_t longSound = layer::QueuedSoundBytes();
  EXPECT_GT(longSound, 0u) << "the sound plays after the call returned";
  ASSERT_TRUE(PlaySoundA("seikai.wav", nullptr, kFlags));
  const uint32_t shortSound = layer::QueuedSoundBytes();
  EXPECT_LT(shortSound, longSound / 50) << "ten seconds queued: " << longSound;
  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0)) << "a null name stops the sound";
  EXPECT_EQ(layer::QueuedSoundBytes(), 0u);
}

TEST_F(SoundTest, OnlyFilesArePlayed) {
  ASSERT_TRUE(WriteWav("seikai.wav", 8000, 1, 8, 800));
  EXPECT_FALSE(PlaySoundA("seikai.wav", nullptr, SND_ASYNC | SND_NODEFAULT))
      << "without SND_FILENAME the name is a sound alias, and there are none";
}

}  // namespace
