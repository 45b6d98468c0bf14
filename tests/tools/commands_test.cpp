// vantorel-questions' command line as a whole: --help names every command,
// each command's own --help answers, a wrong call shows that command's usage;
// no command but shuffle writes over its own input, and a file that cannot
// be read is said to be so, once.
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

// A teacher who names the input again as the output, or otherwise spelt,
// keeps the input: every command that writes a file refuses, but shuffle,
// whose output holds every question of its input.
TEST(QuestionsTool, NoCommandButShuffleWritesOverItsInput) {
  const std::string questions = "#1,1,1\r\nq1\r\na\r\n\r\n#2,1,1\r\nq2\r\nb\r\n";
  const struct {
    std::vector<std::string> command;
    const char* file;
    std::string bytes;
    const char* input;  // what the message calls it
  } kCases[] = {
      {{"subset", "1"}, "over-subset.txt", questions, "問題ファイル"},
      {{"export-moodle"}, "over-moodle.txt", questions, "問題ファイル"},
      {{"export-gift"}, "over-gift.txt", questions, "問題ファイル"},
      {{"sheet", "--key"}, "over-sheet.txt", questions, "問題ファイル"},
      {{"import-csv"}, "over.csv", "q,,a,b\n", "入力ファイル"},
      {{"import-moodle"}, "over.xml",
       "<quiz><question type=\"multichoice\"><questiontext><text>q</text></questiontext>"
       "<answer fraction=\"100\"><text>a</text></answer></question></quiz>\n",
       "入力ファイル"},
  };
  for (const auto& c : kCases) {
    std::string in = WriteTempFile(c.file, c.bytes);
    for (const std::string& out : {in, Path(std::string("./") + c.file)}) {
      SCOPED_TRACE(c.command[0] + " " + out);
      std::vector<std::string> args = c.command;
      args.push_back(in);
      args.push_back(out);
      CheckerRun run = RunChecker(args);
      EXPECT_EQ(run.exitCode, 2) << run.err;
      EXPECT_EQ(run.err, out + ": error: 出力ファイルが" + c.input + "と同じです。" + c.input +
                             "を消さないよう、別の名前にしてください。\n");
      EXPECT_EQ(ReadAll(in), c.bytes);
    }
    // Given another output, the same call writes it.
    std::vector<std::string> args = c.command;
    args.push_back(in);
    args.push_back(Path(std::string("elsewhere-") + c.file));
    EXPECT_EQ(RunChecker(args).exitCode, 0) << c.command[0];
  }
}

TEST(QuestionsTool, AFileThatCannotBeReadIsSaidToBeSoOnce) {
  for (const std::vector<std::string>& command : {std::vector<std::string>{"shuffle"}, {"subset", "1"},
                                                   {"export-moodle"}, {"export-gift"}, {"sheet"}}) {
    SCOPED_TRACE(command[0]);
    std::vector<std::string> args = command;
    args.push_back(Path("no-such-questions.txt"));
    args.push_back(Path("never-written.txt"));
    CheckerRun run = RunChecker(args);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, Path("no-such-questions.txt") + ": error: 読めません: ファイルかフォルダーがありません\n");
  }
}

}  // namespace
