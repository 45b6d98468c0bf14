// One scenario step carried out on the running quiz: an action as another
// program would do it, or a check of what can be seen from outside.
#pragma once

#include "tests/scenario_reader/scenario.h"
#include "tests/wine/program.h"

#include <string>

namespace wine {

struct Outcome {
  bool ok = true;
  std::string expected;  // readable UTF-8, for the report
  std::string actual;
};

struct StepContext {
  Program* program;
  std::string pictureFolder;
  std::string shotsFolder;  // where shot steps write; empty: they write nothing
};

// Runs an action and waits until the program is idle again.
Outcome Act(const scenario::Step& step, const StepContext& context);

// Compares what is seen with what the step expects.
Outcome Check(const scenario::Step& step, const StepContext& context);

}  // namespace wine
