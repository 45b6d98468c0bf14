// The built sample folder: its programdata.txt passes the checker, says
// nothing between its blocks but notes for its user, in Japanese, its picture
// questions use every picture of the catalogue and no other, and its two
// sounds are short WAV files that SDL can load.
#include "tests/tools/runchecker.h"

#include "tests/resources/catalogue.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kSampleDir = SAMPLE_DIR;

const std::set<std::string> kCatalogue = CatalogueNames();

std::string Join(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text;
}

std::set<std::string> PicturesOfTheSample() {
  CheckerRun run = RunChecker({"check", "--pictures", kSampleDir + "/programdata.txt"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::set<std::string> names;
  std::istringstream lines(run.out);
  std::string line;
  const std::regex entry("[^:]+:[0-9]+: 問題 [0-9]+: (\\S+) \\(.*\\)");
  std::smatch match;
  while (std::getline(lines, line)) {
    EXPECT_TRUE(std::regex_match(line, match, entry)) << "unexpected line: " << line;
    if (!match.empty()) names.insert(match[1]);
  }
  return names;
}

TEST(Sample, QuestionFilePassesTheChecker) {
  CheckerRun run = RunChecker({"check", kSampleDir + "/programdata.txt"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

TEST(Sample, HasAtLeastFortyQuestionsInOrder) {
  std::ifstream in(kSampleDir + "/programdata.txt", std::ios::binary);
  ASSERT_TRUE(in) << "no programdata.txt in " << kSampleDir;
  std::set<int> numbers;
  std::string line;
  while (std::getline(in, line)) {
    if (line[0] == '#' || line[0] == '$') numbers.insert(std::atoi(line.c_str() + 1));
  }
  EXPECT_GE(numbers.size(), 40u);
  EXPECT_EQ(*numbers.begin(), 1);
  EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size()));
}

// The lines of programdata.txt that no block holds: a block is its header,
// the question text, and a line each for the correct and the incorrect
// choices when their counts are above 0.
std::vector<std::string> NotesOfTheSample() {
  std::ifstream in(kSampleDir + "/programdata.txt", std::ios::binary);
  std::vector<std::string> notes;
  std::string line;
  int blockLinesLeft = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    int number, choices, correct;
    if (blockLinesLeft > 0) {
      --blockLinesLeft;
    } else if ((line[0] == '#' || line[0] == '$') &&
               std::sscanf(line.c_str() + 1, "%d,%d,%d", &number, &choices, &correct) == 3) {
      blockLinesLeft = 1 + (correct > 0) + (choices - correct > 0);
    } else {
      notes.push_back(line);
    }
  }
  return notes;
}

// The file is the example a user copies: what it says between the blocks is
// for that user, in Japanese (CP932 bytes above 0x7F), never the developers'
// notes of the sources.
TEST(Sample, NotesBetweenBlocksAreForTheUserInJapanese) {
  std::vector<std::string> notes = NotesOfTheSample();
  size_t written = 0;
  for (const std::string& note : notes) {
    if (note.empty()) continue;
    ++written;
    EXPECT_NE(note.compare(0, 2, "//"), 0) << "a developers' note: " << note;
    bool japanese = false;
    for (unsigned char c : note) japanese = japanese || c >= 0x80;
    EXPECT_TRUE(japanese) << "a note in ASCII only: " << note;
  }
  EXPECT_GT(written, 0u) << "no note for the user at all";
}

TEST(Sample, EveryCataloguePictureIsUsed) {
  std::set<std::string> used = PicturesOfTheSample();
  std::set<std::string> unused;
  for (const std::string& name : kCatalogue)
    if (!used.count(name)) unused.insert(name);
  EXPECT_TRUE(unused.empty()) << "pictures no question names: " << Join(unused);
}

TEST(Sample, EveryNamedPictureIsInTheCatalogue) {
  std::set<std::string> unknown;
  std::set<std::string> missing;
  for (const std::string& name : PicturesOfTheSample()) {
    if (!kCatalogue.count(name)) unknown.insert(name);
    if (!std::ifstream(std::string(VANTOREL_PICTURE_DIR) + "/" + name + ".bmp")) missing.insert(name);
  }
  EXPECT_TRUE(unknown.empty()) << "named but not in the catalogue: " << Join(unknown);
  EXPECT_TRUE(missing.empty()) << "named but no bitmap in " VANTOREL_PICTURE_DIR ": " << Join(missing);
}

struct Sound {
  const char* file;
  bool high;  // the bright chime, or else the low buzz
};

void PrintTo(const Sound& s, std::ostream* os) { *os << s.file; }

class SoundTest : public testing::TestWithParam<Sound> {};

// Zero crossings per second, halved: the pitch one hears, roughly.
double RoughFrequency(const Sint16* samples, size_t count, int rate) {
  size_t crossings = 0;
  for (size_t i = 1; i < count; i++)
    if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  return crossings / 2.0 / (static_cast<double>(count) / rate);
}

TEST_P(SoundTest, IsAShortMonoPcmWavThatSdlLoads) {
  std::string path = kSampleDir + "/" + GetParam().file;
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr)
      << path << ": " << SDL_GetError();
  EXPECT_EQ(spec.format, AUDIO_S16LSB);
  EXPECT_EQ(spec.channels, 1);
  size_t count = length / sizeof(Sint16);
  double seconds = static_cast<double>(count) / spec.freq;
  EXPECT_GT(seconds, 0.1) << path;
  EXPECT_LT(seconds, 1.0) << path;
  double pitch = RoughFrequency(reinterpret_cast<Sint16*>(buffer), count, spec.freq);
  if (GetParam().high) {
    EXPECT_GT(pitch, 1000.0) << path << " should be a bright chime";
  } else {
    EXPECT_LT(pitch, 500.0) << path << " should be a low buzz";
  }
  SDL_FreeWAV(buffer);
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundTest,
                         testing::Values(Sound{"seikai.wav", true}, Sound{"miss.wav", false}),
                         [](const testing::TestParamInfo<Sound>& info) {
                           return info.param.high ? std::string("seikai") : std::string("miss");
                         });

}  // namespace
