// How long the lookup takes: every question is found by reading the file from
// the top, so the last question of the largest file (999) is the worst case.
#include "question/questionfile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

FILE* QuestionFile(int questions) {
  FILE* f = tmpfile();
  for (int n = 1; n <= questions; n++)
    fprintf(f, "#%d,4,2\nquestion text %d\nright a,right b\nwrong a,wrong b\n\n", n, n);
  rewind(f);
  return f;
}

void BM_FindLastQuestion(benchmark::State& state) {
  int questions = (int)state.range(0);
  FILE* f = QuestionFile(questions);
  int itemnum = 0, correctnum = 0;
  for (auto _ : state) benchmark::DoNotOptimize(FindQuestionHeader(questions, itemnum, correctnum, f));
  fclose(f);
}
BENCHMARK(BM_FindLastQuestion)->Arg(44)->Arg(999);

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

}  // namespace
