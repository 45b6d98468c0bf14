// Runs the question-file checker as a person would, from a shell, with its
// two output streams sent to files.
#include "runchecker.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(no file)";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The build folder of these tests, so that two builds never share a file.
std::string Path(const std::string& name) { return std::string(TEST_OUTPUT_DIR) + "/" + name; }

std::string WriteTempFile(const std::string& name, const std::string& bytes) {
  std::string path = Path(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

CheckerRun RunChecker(const std::vector<std::string>& args) {
  // Tests run in parallel: each run gets output files of its own.
  static int runs = 0;
  std::string stem = std::string(TEST_OUTPUT_DIR) + "/run." + std::to_string(getpid()) + "." +
                     std::to_string(++runs);
  std::string outPath = stem + ".out";
  std::string errPath = stem + ".err";
  std::string command = std::string("'") + QUESTIONS_TOOL_PATH + "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " >'" + outPath + "' 2>'" + errPath + "'";
  int status = std::system(command.c_str());
  CheckerRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadAll(outPath);
  run.err = ReadAll(errPath);
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return run;
}
