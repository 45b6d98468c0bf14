// The question files that the author's tool writes run through the quiz: the
// sample shuffled, a subset of it, the sample back from Moodle XML and the
// example spreadsheet imported, each played by pressing NEXT through every
// question to the summary box with the count the tool wrote.
#include "tests/quiz/scenario_runner.h"
#include "tests/tools/runchecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void ExpectRunsToTheSummary(const std::string& path, int questions) {
  scenario::Scenario sc;
  sc.source = path;
  sc.line = 1;
  sc.name = path;
  sc.file.bytes = ReadAll(path);
  for (const std::string& f :
       RunScenario(RunToTheEnd(sc, questions, UnansweredSummary(questions)), VANTOREL_PICTURE_DIR).failures)
    ADD_FAILURE() << f;
}

TEST(ToolOutput, WrittenQuestionFilesRunToTheSummary) {
  struct Case {
    std::vector<std::string> args;  // the output file goes last
    int questions;
  };
  const Case cases[] = {
      {{"shuffle", "--seed", "2024", VANTOREL_SAMPLE}, 44},
      {{"subset", "--seed", "7", "12", VANTOREL_SAMPLE}, 12},
      {{"import-csv", VANTOREL_SOURCE_DIR "/docs/questions-example.csv"}, 4},
      {{"import-moodle", std::string(TEST_OUTPUT_DIR) + "/sample.xml"}, 44},
  };
  std::string xml = std::string(TEST_OUTPUT_DIR) + "/sample.xml";
  ASSERT_EQ(RunChecker({"export-moodle", VANTOREL_SAMPLE, xml}).exitCode, 0);
  for (const Case& c : cases) {
    std::string out = Path(c.args[0] + ".txt");
    std::vector<std::string> args = c.args;
    args.push_back(out);
    CheckerRun run = RunChecker(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SCOPED_TRACE(c.args[0]);
    ExpectRunsToTheSummary(out, c.questions);
  }
}

}  // namespace
