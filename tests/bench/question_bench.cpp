// How long the lookup takes against the floor of any line reader: every
// question is found by reading the file from the top, so the last question of
// the largest file (999) is the worst case, and a bare fgets pass over the
// same lines is what the lookup could at best cost. The two are run in one
// process, one after the other, and the ratio is printed last
// ("lookup/bare read 999: 1.23x"): absolute times on a shared machine say little.
#include "question/questionfile.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

FILE* QuestionFile(int questions) {
  FILE* f = tmpfile();
  for (int n = 1; n <= questions; n++)
    fprintf(f, "#%d,4,2\nquestion text %d\nright a,right b\nwrong a,wrong b\n\n", n, n);
  rewind(f);
  return f;
}

// How many lines the lookup of `number` reads: up to and including its header.
int LinesThroughHeader(FILE* f, int number) {
  char wanted[32];
  snprintf(wanted, sizeof wanted, "#%d,", number);
  char line[QUESTION_LINE_SIZE];
  int lines = 0;
  rewind(f);
  while (fgets(line, sizeof line, f) != NULL) {
    ++lines;
    if (strncmp(line, wanted, strlen(wanted)) == 0) break;
  }
  return lines;
}

void BM_FindLastQuestion(benchmark::State& state) {
  int questions = (int)state.range(0);
  FILE* f = QuestionFile(questions);
  int itemnum = 0, correctnum = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FindQuestionHeader(questions, itemnum, correctnum, f));
  fclose(f);
}
BENCHMARK(BM_FindLastQuestion)->Arg(44)->Arg(999);

// The same lines read with fgets into the same buffer, and nothing else done.
void BM_BareRead(benchmark::State& state) {
  int questions = (int)state.range(0);
  FILE* f = QuestionFile(questions);
  int lines = LinesThroughHeader(f, questions);
  char line[QUESTION_LINE_SIZE];
  for (auto _ : state) {
    rewind(f);
    for (int i = 0; i < lines; i++) benchmark::DoNotOptimize(fgets(line, sizeof line, f));
  }
  fclose(f);
}
BENCHMARK(BM_BareRead)->Arg(44)->Arg(999);

void BM_CountQuestions(benchmark::State& state) {
  FILE* f = QuestionFile((int)state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(CountQuestions(f));
  fclose(f);
}
BENCHMARK(BM_CountQuestions)->Arg(999);

void BM_ScanTenChoices(benchmark::State& state) {
  const char* line = "choice one,choice two,choice three,four,five,six,seven,eight,nine,ten\n";
  char items[CHOICE_FIELDS][CHOICE_TEXT_SIZE];
  for (auto _ : state) benchmark::DoNotOptimize(ScanChoiceLine(line, items));
}
BENCHMARK(BM_ScanTenChoices);

// The console table as usual, then the lookup's time over the bare read's for
// each file size. With repetitions the medians are compared.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that scripts can read the table.
  RatioReporter() : ConsoleReporter(isatty(1) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      std::string name = run.run_name.function_name + "/" + run.run_name.args;
      times_[name] = run.GetAdjustedRealTime();
    }
  }
  void PrintRatios() {
    for (const char* size : {"44", "999"}) {
      auto lookup = times_.find(std::string("BM_FindLastQuestion/") + size);
      auto bare = times_.find(std::string("BM_BareRead/") + size);
      if (lookup == times_.end() || bare == times_.end() || bare->second <= 0) continue;
      printf("lookup/bare read %s: %.2fx\n", size, lookup->second / bare->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
