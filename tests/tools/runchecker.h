// Runs the question-file checker as a person would, from a shell, and
// captures what it says.
#pragma once

#include <string>
#include <vector>

struct CheckerRun {
  int exitCode;
  std::string out;  // stdout: the picture listing
  std::string err;  // stderr: the diagnostics
};

// Runs QUESTIONS_TOOL_PATH with these arguments.
CheckerRun RunChecker(const std::vector<std::string>& args);

// A file of that name in the tests' build folder (TEST_OUTPUT_DIR).
std::string Path(const std::string& name);

// Writes bytes to Path(name); returns that path.
std::string WriteTempFile(const std::string& name, const std::string& bytes);

// The whole file, or "(no file)" when there is none.
std::string ReadAll(const std::string& path);
