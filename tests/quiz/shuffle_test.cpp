// The choice shuffle as a learner meets it: every choice once, a new order
// for a new seed, the same order for the same seed; and the whole bundled
// sample set run through the program from the first question to the summary.
#include "tests/quiz/scenario_runner.h"

#include "question/questionfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace {

const char* const kChoices[] = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9"};

// In the header "#1,10,3" the question is number 1, with ten choices of which three are correct;
// the line c0,c1,c2 holds those three, which is why marks-key later expects exactly them.
scenario::Scenario OneQuestionSeeded(int seed) {
  scenario::Scenario sc;
  sc.source = "shuffle_test";
  sc.name = "ten choices, seed " + std::to_string(seed);
  sc.linuxOnly = "reseeds the program";
  sc.hasFile = true;
  sc.file.bytes = "#1,10,3\nQ\nc0,c1,c2\nc3,c4,c5,c6,c7,c8,c9\n";
  int line = 1;
  // The order matters: the seed must be set before "next" brings up the question, and the rows are
  // logged before "ok" answers it. Only "seed" takes an argument; the others get an empty one.
  for (const char* c : {"seed", "next", "log-rows", "ok"})
    sc.steps.push_back({line++, c, c == std::string("seed") ? std::to_string(seed) : ""});
  sc.steps.push_back({line++, "marks-key", "c0|c1|c2"});
  sc.steps.push_back({line++, "end", ""});
  sc.steps.push_back({line++, "exit", "0"});
  return sc;
}

// Returns the rows of the scenario's single log-rows step as one '|'-joined string. A run that
// logged nothing gives "", which then fails the comparison with the ten choices.
std::string RowsForSeed(int seed) {
  RunResult r = RunScenario(OneQuestionSeeded(seed), VANTOREL_PICTURE_DIR);
  for (const std::string& f : r.failures) ADD_FAILURE() << "seed " << seed << ": " << f;
  return r.log.empty() ? "" : r.log[0];
}

TEST(Shuffle, ShowsEveryChoiceOnceInAnOrderThatFollowsTheSeed) {
  std::string first = RowsForSeed(1), again = RowsForSeed(1), other = RowsForSeed(2);
  for (const std::string& rows : {first, other}) {
    // A multiset keeps duplicates, so a choice shown twice fails even when all ten are present.
    std::multiset<std::string> seen;
    std::stringstream in(rows);
    for (std::string item; std::getline(in, item, '|');) seen.insert(item);
    EXPECT_EQ(seen, std::multiset<std::string>(std::begin(kChoices), std::end(kChoices)))
        << "rows " << rows;
  }
  EXPECT_EQ(first, again) << "the same seed must give the same order";
  // Two seeds could share an order, though ten choices have 3,628,800; with both seeds fixed, the
  // outcome doesn't vary by chance between runs.
  EXPECT_NE(first, other) << "seeds 1 and 2 gave the same order " << first;
}

std::string ReadSample() {
  std::ifstream f(VANTOREL_SAMPLE, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Steps that press NEXT through every question, each picture question
// showing its own picture, and expect the summary with all left unanswered.
TEST(SampleSet, RunsFromTheFirstQuestionToTheSummary) {
  scenario::Scenario sc;
  sc.source = "sample";
  sc.name = "the bundled sample set";
  sc.hasFile = true;
  sc.file.bytes = ReadSample();
  ASSERT_FALSE(sc.file.bytes.empty()) << "no built sample at " << VANTOREL_SAMPLE;

  // The sample is also opened through the program's own reader, so the expected steps follow its
  // headers and needn't be listed here.
  FILE* f = OpenQuestionFile(VANTOREL_SAMPLE);
  ASSERT_NE(f, nullptr);
  int count = CountQuestions(f);
  // Without a lower bound, a count of 0 would leave the loop below with nothing to check.
  ASSERT_GE(count, 40);
  std::set<std::string> pictures;
  char buf[160];
  for (int n = 1; n <= count; n++) {
    int itemnum = 0, correctnum = 0;
    int kind = FindQuestionHeader(n, itemnum, correctnum, f);
    ASSERT_NE(kind, NO_HEADER) << "question " << n << " has no complete header";
    // The question number serves as the step's line, so a failure message points to the question
    // it happened on.
    sc.steps.push_back({n, "next", ""});
    sc.steps.push_back({n, "nobox", ""});
    // Both numbers are padded to three places: question 1 of 44 gives "Vantorel   1/ 44 miss:0".
    // The misses stay at 0 because passing over a question isn't counted as a wrong answer.
    snprintf(buf, sizeof buf, "Vantorel %3d/%3d miss:0", n, count);
    sc.steps.push_back({n, "caption", buf});
    if (kind == PICTURE_HEADER) {
      sc.steps.push_back({n, "picture", strBitmap});
      pictures.insert(strBitmap);
    } else {
      sc.steps.push_back({n, "list-height", "360"});
    }
  }
  fclose(f);
  // The last question is already on screen, so one more NEXT is needed to bring up the summary.
  sc.steps.push_back({count + 1, "next", ""});
  sc.steps.push_back({count + 1, "box", UnansweredSummary(count)});
  sc.steps.push_back({count + 1, "dismiss", ""});
  sc.steps.push_back({count + 1, "exit", "0"});

  for (const std::string& failure : RunScenario(sc, VANTOREL_PICTURE_DIR).failures)
    ADD_FAILURE() << failure;
  // The set counts a picture once however many questions use it.
  EXPECT_EQ(pictures.size(), 19u) << "every picture of the catalogue is shown by some question";
}

}  // namespace
