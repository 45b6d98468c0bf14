// The sound tests' fixture: a scratch directory and WAV files written in it.
#include "soundfixture.h"

#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <unistd.h>

namespace {

// Appends the least significant byte first, the order RIFF files use, whatever the host's own:
// 8000 (0x1F40) becomes 40 1F 00 00.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
}
void PutU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v);
  out += static_cast<char>(v >> 8);
}

}  // namespace

void SoundDirectoryTest::SetUp() {
  // A writable array, because mkdtemp replaces the X's in place with the name it made.
  char pattern[] = "/tmp/vantorel-sound-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  directory_ = pattern;
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  previous_ = cwd;
  ASSERT_EQ(chdir(directory_.c_str()), 0);
}

void SoundDirectoryTest::TearDown() {
  // The entries are bare names, so they must be removed before the chdir back; rmdir then needs
  // the directory empty.
  if (DIR* dir = opendir(".")) {
    while (dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') std::remove(entry->d_name);
    }
    closedir(dir);
  }
  EXPECT_EQ(chdir(previous_.c_str()), 0);
  rmdir(directory_.c_str());
}

std::string SoundDirectoryTest::WavHeader(int rate, int channels, int bits, uint32_t dataBytes) {
  const int blockAlign = channels * bits / 8;
  std::string wav = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
  PutU32(wav, 36 + dataBytes);
  wav += "WAVEfmt ";
  PutU32(wav, 16);
  PutU16(wav, 1);  // PCM
  PutU16(wav, static_cast<uint16_t>(channels));
  PutU32(wav, static_cast<uint32_t>(rate));
  // Bytes per second: 22050 Hz in 16-bit stereo has 4-byte frames, so 88200.
  PutU32(wav, static_cast<uint32_t>(rate * blockAlign));
  PutU16(wav, static_cast<uint16_t>(blockAlign));
  PutU16(wav, static_cast<uint16_t>(bits));
  wav += "data";
  PutU32(wav, dataBytes);
  return wav;
}

bool SoundDirectoryTest::WriteWav(const char* name, int rate, int channels, int bits,
                                  int frames) {
  std::string data;
  for (int i = 0; i < frames; ++i) {
    // 20 frames high, then 20 low: at 8000 Hz a tone of 200 Hz.
    const bool high = (i / 20) % 2 == 0;
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        data += static_cast<char>(high ? 0xC0 : 0x40);  // 8-bit samples are unsigned
      } else {
        PutU16(data, static_cast<uint16_t>(high ? 8000 : -8000));
      }
    }
  }
  std::string wav = WavHeader(rate, channels, bits, static_cast<uint32_t>(data.size()));
  wav += data;
  FILE* f = std::fopen(name, "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(wav.data(), 1, wav.size(), f) == wav.size();
  // fclose comes first so that the file is closed even after a short write; it also reports a
  // failed flush.
  return std::fclose(f) == 0 && written;
}
