// Writes the fuzz targets' seed corpus: the question file of every scenario
// (for the whole program with the scenario's own presses), the bundled
// sample, and files whose lines are longer than one 1023-byte read.
// Usage: fuzz_seeds SCENARIO_FOLDER SAMPLE_FILE OUT_FOLDER
#include "tests/scenario_reader/scenario.h"
#include "tools/cp932/cp932.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string Utf8ToCp932(const std::string& utf8) {
  std::vector<size_t> failures;
  std::string cp932 = cp932::FromUtf8(utf8, &failures);
  if (!failures.empty()) {
    fprintf(stderr, "fuzz_seeds: cannot convert to CP932: %s\n", utf8.c_str());
    exit(1);
  }
  return cp932;
}

// The action bytes of the whole-program target (program_fuzz.cpp) for the
// presses a scenario makes.
std::string Actions(const scenario::Scenario& sc) {
  std::string actions;
  for (const scenario::Step& s : sc.steps) {
    int times = 1;
    char action = -1;
    if (s.command == "next") {
      action = 0;
      if (!s.arg.empty()) times = atoi(s.arg.c_str());
    } else if (s.command == "ok") {
      action = 1;
    } else if (s.command == "toggle-row") {
      action = static_cast<char>(2 | (atoi(s.arg.c_str()) << 3));
    } else if (s.command == "toggle") {
      action = 2;
    } else if (s.command == "end") {
      action = 3;
    } else if (s.command == "close") {
      action = 4;
    } else if (s.command == "minimize-restore") {
      action = 5;
    } else if (s.command == "dismiss") {
      action = 6;
    }
    for (int i = 0; i < times && action >= 0; ++i) actions += action;
  }
  return actions.substr(0, 255);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fprintf(stderr, "fuzz_seeds: cannot read %s\n", path.c_str());
    exit(1);
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteSeed(const std::string& folder, int number, const std::string& bytes) {
  std::string path = folder + "/seed-" + std::to_string(number);
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) {
    fprintf(stderr, "fuzz_seeds: cannot write %s\n", path.c_str());
    exit(1);
  }
}

// Targets that take a question file as it stands.
const char* const FILE_TARGETS[] = {"questionfile", "loadquestion"};

void MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
    fprintf(stderr, "fuzz_seeds: cannot make %s\n", path.c_str());
    exit(1);
  }
}

// Files around the 1023-byte read: lines just under, at and over it, a rest
// that starts a header, a long picture name and a long choice line.
std::vector<std::string> LongLineFiles() {
  std::string block = "#1,2,1\nQ\na\nb\n";
  return {
      "#1,1,1\n" + std::string(1500, 'q') + "\nA\n",
      std::string(1023, ';') + "#2,1,1\nQ\nA\n" + block,
      std::string(1022, ';') + "\r\n" + block,
      std::string(1023, ';') + "\n" + block,
      "$1,1,1," + std::string(120, 'N') + "\nQ\nA\n",
      "#1,2,0\nQ\n" + std::string(1100, 'c') + ",d\n",
      "#1,10,0\nQ\n1,2,3,4,5,6,7,8,9," + std::string(1200, 'x') + "\r\n",
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: fuzz_seeds SCENARIO_FOLDER SAMPLE_FILE OUT_FOLDER\n");
    return 2;
  }
  std::vector<scenario::Scenario> scenarios;
  std::string error;
  if (!scenario::LoadFolder(argv[1], Utf8ToCp932, &scenarios, &error)) {
    fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
    return 1;
  }
  std::string out = argv[3];
  MakeFolder(out);
  for (const char* target : FILE_TARGETS) MakeFolder(out + "/" + target);
  MakeFolder(out + "/program");

  int n = 0;
  for (const scenario::Scenario& sc : scenarios) {
    if (!sc.hasFile) continue;
    std::string actions = Actions(sc);
    for (const char* target : FILE_TARGETS) WriteSeed(out + "/" + target, n, sc.file.bytes);
    WriteSeed(out + "/program", n,
              std::string(1, static_cast<char>(actions.size())) + actions + sc.file.bytes);
    ++n;
  }
  std::vector<std::string> files = LongLineFiles();
  files.push_back(ReadFile(argv[2]));
  for (const std::string& file : files) {
    for (const char* target : FILE_TARGETS) WriteSeed(out + "/" + target, n, file);
    WriteSeed(out + "/program", n, std::string(1, '\0') + file);
    ++n;
  }
  return 0;
}
