// The checker and the quiz agree: for the question file of every scenario in
// the shared tables, a run pressing NEXT from the first question on ends the
// way the checker says, with the summary (exit code 0) or with the error box
// of the first question it refuses (exit code 1).
#include "tests/quiz/scenario_runner.h"
#include "tests/tools/runchecker.h"

#include "question/questionfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

namespace {

struct Refusal {
  int question = 0;     // the first refused question, as a run meets it; 0: none
  std::string message;  // the quiz's box text for it, UTF-8
};

// The first question the checker refuses with one of the quiz's boxes.
Refusal FirstRefusal(const std::string& diagnostics) {
  static const std::regex refused(": error: 問題 ([0-9]+): 「(.+?)」");
  Refusal first;
  for (std::sregex_iterator m(diagnostics.begin(), diagnostics.end(), refused), end; m != end;
       ++m) {
    int question = std::stoi((*m)[1]);
    if (first.question == 0 || question < first.question) first = {question, (*m)[2]};
  }
  return first;
}

int AskedQuestions(const std::string& path) {
  FILE* fp = OpenQuestionFile(path.c_str());
  int asked = CountAskedQuestions(fp);
  std::fclose(fp);
  return asked;
}

bool ChangesItsFile(const scenario::Scenario& sc) {
  for (const scenario::Step& step : sc.steps)
    if (scenario::IsChange(step.command)) return true;
  return false;
}

TEST(CheckerVerdict, AgreesWithHowTheQuizEndsOnEveryScenarioFile) {
  std::vector<scenario::Scenario> all;
  std::string error;
  ASSERT_TRUE(scenario::LoadFolder(VANTOREL_SCENARIOS, Utf8ToCp932, &all, &error)) << error;
  int files = 0;
  for (const scenario::Scenario& sc : all) {
    // A file that changes during the run, or one of gigabytes of holes, is
    // not one file the checker could judge beforehand.
    if (!sc.hasFile || !sc.file.holes.empty() || ChangesItsFile(sc)) continue;
    SCOPED_TRACE(sc.source + ":" + std::to_string(sc.line) + " " + sc.name);
    std::string path = WriteTempFile("scenario-" + std::to_string(++files) + ".txt", sc.file.bytes);
    CheckerRun check = RunChecker({"check", path});
    Refusal refusal = FirstRefusal(check.err);
    scenario::Scenario run;
    if (check.exitCode == 0) {
      EXPECT_EQ(refusal.question, 0) << check.err;
      int asked = AskedQuestions(path);
      run = RunToTheEnd(sc, asked, UnansweredSummary(asked));
    } else {
      ASSERT_EQ(check.exitCode, 1) << check.err;
      ASSERT_NE(refusal.question, 0) << "refused without naming a question:\n" << check.err;
      run = RunToTheEnd(sc, refusal.question - 1, "エラー | " + refusal.message);
    }
    for (const std::string& f : RunScenario(run, VANTOREL_PICTURE_DIR).failures)
      ADD_FAILURE() << "checker's verdict " << check.exitCode << ", the quiz: " << f << "\n"
                    << check.err;
  }
  EXPECT_GT(files, 40) << "the tables' question files";
}

}  // namespace
