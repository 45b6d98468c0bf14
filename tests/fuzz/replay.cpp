// Runs a fuzz target's checks once on every file of the folders (or the
// files) given, without libFuzzer: how the normal builds replay the seed
// corpus and every input that ever made a target fail (regressions/TARGET/).
// A failed check aborts with its reason, as under libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// The files of a folder in name order, the path itself if it is a file, and
// nothing if there is nothing there (no finding kept yet).
std::vector<std::string> FilesOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return {};
  if (!S_ISDIR(st.st_mode)) return {path};
  std::vector<std::string> files;
  if (DIR* d = opendir(path.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') files.push_back(path + "/" + e->d_name);
    closedir(d);
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  // Every input is read first: a target may change the current folder.
  std::vector<std::pair<std::string, std::string>> inputs;
  for (int i = 1; i < argc; ++i) {
    for (const std::string& file : FilesOf(argv[i])) {
      std::ifstream in(file, std::ios::binary);
      if (!in) {
        fprintf(stderr, "replay: cannot read %s\n", file.c_str());
        return 1;
      }
      std::ostringstream bytes;
      bytes << in.rdbuf();
      inputs.emplace_back(file, bytes.str());
    }
  }
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  for (const auto& input : inputs) {
    fprintf(stderr, "replay: %s\n", input.first.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.second.data()), input.second.size());
  }
  printf("replayed %zu inputs\n", inputs.size());
  return inputs.empty() ? 1 : 0;
}
