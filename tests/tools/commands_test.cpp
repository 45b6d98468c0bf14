// vantorel-questions' command line as a whole: --help names every command,
// each command's own --help answers, a wrong call shows that command's usage.
#include "runchecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The command names of --help's list: its lines "  NAME  summary" after
// the line "コマンド:", up to the first empty line.
std::vector<std::string> ListedCommands(const std::string& help) {
  std::vector<std::string> names;
  std::istringstream lines(help);
  bool inList = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "コマンド:") {
      inList = true;
    } else if (inList && line.empty()) {
      break;
    } else if (inList) {
      std::istringstream words(line);
      std::string name;
      words >> name;
      names.push_back(name);
    }
  }
  return names;
}

TEST(QuestionsTool, HelpListsTheCommandsAndEachAnswersItsOwnHelp) {
  CheckerRun help = RunChecker({"--help"});
  EXPECT_EQ(help.exitCode, 0) << help.err;
  EXPECT_EQ(help.err, "");
  std::vector<std::string> names = ListedCommands(help.out);
  EXPECT_NE(std::find(names.begin(), names.end(), "check"), names.end()) << help.out;
  EXPECT_NE(std::find(names.begin(), names.end(), "to-cp932"), names.end()) << help.out;
  for (const std::string& name : names) {
    CheckerRun own = RunChecker({name, "--help"});
    EXPECT_EQ(own.exitCode, 0) << name << ": " << own.err;
    EXPECT_EQ(own.out.find("使い方: vantorel-questions " + name + " "), 0u) << own.out;
  }
}

TEST(QuestionsTool, AWrongCallShowsTheUsageOnStderr) {
  struct Case {
    std::vector<std::string> args;
    const char* usage;  // the start of what stderr must hold
  };
  const Case cases[] = {
      {{}, "使い方: vantorel-questions コマンド"},
      {{"check"}, "使い方: vantorel-questions check "},
      {{"to-cp932", "only-one.txt"}, "使い方: vantorel-questions to-cp932 "},
      {{"to-cp932", "a", "b", "c"}, "使い方: vantorel-questions to-cp932 "},
      {{"frobnicate"}, "vantorel-questions: 「frobnicate」というコマンドはありません。"},
  };
  for (const Case& c : cases) {
    CheckerRun run = RunChecker(c.args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err.find(c.usage), 0u) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(QuestionsTool, VersionIsTheProgramsVersion) {
  CheckerRun run = RunChecker({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "vantorel-questions " VANTOREL_VERSION "\n");
}

}  // namespace
