// Runs the question-file checker on a file and captures what it says.
#pragma once

#include <string>

struct CheckerRun {
  int exitCode;
  std::string out;  // stdout: the picture list
  std::string err;  // stderr: the problems
};

// Runs CHECKQUESTIONS_PATH with the given options before the file path.
CheckerRun RunChecker(const std::string& options, const std::string& path);

// Writes bytes to a file of that name in the tests' build folder; returns its path.
std::string WriteTempFile(const std::string& name, const std::string& bytes);
