// PlaySoundA on a machine without a sound card (CTest makes SDL use ALSA and
// gives ALSA no devices): a real WAV file is not played, nothing is queued,
// and nothing is written to stdout or stderr.
#include "layer/draw.h"
#include "layer/testdriver.h"
#include "soundfixture.h"

#include <gtest/gtest.h>

namespace {

class NoAudioTest : public SoundDirectoryTest {};

TEST_F(NoAudioTest, SoundIsSilentAndReportedNowhere) {
  ASSERT_TRUE(WriteWav("seikai.wav", 8000, 1, 8, 800));
  for (int attempt = 0; attempt < 2; ++attempt) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    PlaySoundA("seikai.wav", nullptr, SND_FILENAME | SND_ASYNC | SND_NODEFAULT);
    EXPECT_TRUE(layer::WaitForSoundPlayer(5000)) << "attempt " << attempt;
    EXPECT_EQ(layer::QueuedSoundBytes(), 0u) << "attempt " << attempt;
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "attempt " << attempt;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "attempt " << attempt;
  }
  EXPECT_EQ(layer::QueuedSoundBytes(), 0u);
  ASSERT_GE(testdriver::GetSoundsRequested().size(), 2u);
  EXPECT_EQ(testdriver::GetSoundsRequested().back(), "seikai.wav") << "requested all the same";
}

}  // namespace
