// The check and to-cp932 subcommands: their arguments, then the checker
// (questioncheck.cpp) and the converter (tocp932.cpp).
#include "tools/vantorel-questions/commands.h"

#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/tocp932.h"

#include <algorithm>

// Reads the arguments of two subcommands and passes their files on to the checker and the
// converter. RunCheck checks the files only once all arguments are accepted, and returns the
// highest verdict among them.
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
  for (const std::string& file : files) verdict = std::max(verdict, CheckQuestionFile(file, listPictures));
  return verdict;
}

int RunToCp932(const Arguments& args) {
  if (!IsInputAndOutput(args)) return kUsageError;
  int converted = ConvertToCp932(args[0], args[1]);
  // A nonzero result of the conversion is returned as it is, without checking the output;
  // otherwise the check's verdict becomes the result.
  return converted != 0 ? converted : CheckQuestionFile(args[1], false);
}
