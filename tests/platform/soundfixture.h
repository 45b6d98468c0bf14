// What the sound tests share: a fresh current directory for each test (sounds
// are found by bare name there) and a writer of small PCM WAV files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

class SoundDirectoryTest : public ::testing::Test {
 public:
  // The 44 bytes before a PCM WAV file's samples, promising `dataBytes` of them.
  static std::string WavHeader(int rate, int channels, int bits, uint32_t dataBytes);

 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `frames` frames of a square wave; false if the file cannot be made.
  static bool WriteWav(const char* name, int rate, int channels, int bits, int frames);

 private:
  std::string directory_;
  std::string previous_;
};
