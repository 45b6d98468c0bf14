// Plays one scenario against the program on Linux: WinMain runs in a forked
// child and the layer's idle hook performs the steps as a learner would.
#pragma once

#include "tests/scenario_reader/scenario.h"

#include <string>
#include <vector>

std::string Utf8ToCp932(const std::string& utf8);
std::string Cp932ToUtf8ForMessages(const std::string& cp932);

struct RunResult {
  std::vector<std::string> failures;  // "file:line: step: expected ..., actual ..."
  std::vector<std::string> log;       // what log-rows steps saw, rows joined by '|'
};

// Runs the scenario in a child process; no failures means it passed. Shot
// steps write their screenshots into shotsDir, or nothing when it is empty.
RunResult RunScenario(const scenario::Scenario& sc, const std::string& picturesDir,
                      const std::string& shotsDir = "");

// A run of sc's file that presses NEXT through `presses` questions without a
// box, then once more, where the box `box` ("title | text") must show, is
// dismissed and the program ends with exit code 0.
scenario::Scenario RunToTheEnd(const scenario::Scenario& sc, int presses, const std::string& box);

// The summary box ("title | text") after `questions` questions passed over
// with NEXT, none answered.
std::string UnansweredSummary(int questions);
