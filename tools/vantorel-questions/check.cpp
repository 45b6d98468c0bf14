// check: its arguments, then the checker (questioncheck.cpp) on every file.
#include "tools/vantorel-questions/commands.h"

#include "tools/vantorel-questions/questioncheck.h"

#include <algorithm>

// Reads all arguments before any file, so --pictures may stand anywhere and an unknown option
// stops the run before the first check.
int RunCheck(const Arguments& args) {
  bool listPictures = false;
  Arguments files;
  for (const std::string& arg : args) {
    if (arg == "--pictures") {
      listPictures = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return kUsageError;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return kUsageError;

  int verdict = VERDICT_RUNS;
  // The highest verdict wins, and a later file cannot lower it.
  for (const std::string& file : files) verdict = std::max(verdict, CheckQuestionFile(file, listPictures));
  return verdict;
}
