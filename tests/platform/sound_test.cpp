// Tests of PlaySoundA: every name is recorded in order, a missing or broken
// file is silent, and a real WAV written here is accepted in more than one
// sample format. Runs in a fresh directory of its own, since sounds are found
// by bare name in the current directory.
#include "layer/draw.h"
#include "layer/testdriver.h"
#include "soundfixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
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

  EXPECT_FALSE(PlaySoundA("seikai.wav", nullptr, kFlags)) << "no such file";
  for (const char* name : {"seikai.wav", "broken.wav", "empty.wav"}) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    PlaySoundA(name, nullptr, kFlags);
    EXPECT_TRUE(layer::WaitForSoundPlayer(5000)) << name;
    EXPECT_EQ(layer::QueuedSoundBytes(), 0u) << name << " is silent";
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

// Bytes queued once the player has begun, watched for up to two seconds.
uint32_t FirstQueued() {
  for (int waited = 0; waited < 2000; waited++) {
    if (uint32_t queued = layer::QueuedSoundBytes()) return queued;
    usleep(1000);
  }
  return 0;
}

TEST_F(SoundTest, PlayingReturnsAtOnceAndANewSoundStopsTheOldOne) {
  // Ten seconds of sound play on after the call returned, queued a little at
  // a time; a tenth of a second played next replaces them instead of waiting
  // behind them, and the ten seconds never come back.
  ASSERT_TRUE(WriteWav("miss.wav", 8000, 1, 8, 80000));
  ASSERT_TRUE(WriteWav("seikai.wav", 8000, 1, 8, 800));
  ASSERT_TRUE(PlaySoundA("miss.wav", nullptr, kFlags));
  EXPECT_GT(FirstQueued(), 0u) << "the sound plays after the call returned";
  usleep(300 * 1000);
  const uint32_t longSound = layer::QueuedSoundBytes();
  EXPECT_GT(longSound, 0u) << "still playing";
  ASSERT_TRUE(PlaySoundA("seikai.wav", nullptr, kFlags));
  EXPECT_GT(FirstQueued(), 0u) << "the new sound plays";
  EXPECT_TRUE(layer::WaitForSoundPlayer(5000)) << "a tenth of a second is queued at once";
  const uint32_t shortSound = layer::QueuedSoundBytes();
  EXPECT_LT(shortSound, longSound / 2) << "half a second queued ahead: " << longSound;
  usleep(1000 * 1000);  // the tenth of a second played, ten times over
  EXPECT_EQ(layer::QueuedSoundBytes(), 0u) << "the ten seconds came back";
  ASSERT_TRUE(PlaySoundA("miss.wav", nullptr, kFlags));
  EXPECT_GT(FirstQueued(), 0u);
  EXPECT_TRUE(PlaySoundA(nullptr, nullptr, 0)) << "a null name stops the sound";
  EXPECT_EQ(layer::QueuedSoundBytes(), 0u);
  usleep(100 * 1000);
  EXPECT_EQ(layer::QueuedSoundBytes(), 0u) << "nothing of it queued after the stop";
}

TEST_F(SoundTest, OnlyFilesArePlayed) {
  ASSERT_TRUE(WriteWav("seikai.wav", 8000, 1, 8, 800));
  EXPECT_FALSE(PlaySoundA("seikai.wav", nullptr, SND_ASYNC | SND_NODEFAULT))
      << "without SND_FILENAME the name is a sound alias, and there are none";
}

}  // namespace
