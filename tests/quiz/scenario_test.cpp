// Every scenario of tests/scenarios, played against the whole program.
#include "tests/quiz/scenario_runner.h"

#include <gtest/gtest.h>

namespace scenario {
// Shown by GoogleTest in place of the scenario's bytes.
void PrintTo(const Scenario& sc, std::ostream* os) { *os << sc.source << ":" << sc.line << " " << sc.name; }
}  // namespace scenario

namespace {

std::vector<scenario::Scenario> LoadAll() {
  std::vector<scenario::Scenario> all;
  std::string error;
  if (!scenario::LoadFolder(VANTOREL_SCENARIOS, Utf8ToCp932, &all, &error)) {
    ADD_FAILURE() << error;
  }
  return all;
}

class ScenarioTest : public ::testing::TestWithParam<scenario::Scenario> {};

TEST_P(ScenarioTest, Plays) {
  for (const std::string& f : RunScenario(GetParam(), VANTOREL_PICTURE_DIR).failures)
    ADD_FAILURE() << "scenario " << GetParam().name << "\n" << f;
}

std::string TestName(const ::testing::TestParamInfo<scenario::Scenario>& info) {
  std::string name = info.param.source.substr(0, info.param.source.find('.')) + "_" +
                     std::to_string(info.param.line);
  for (char& c : name)
    if (!isalnum((unsigned char)c)) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Tables, ScenarioTest, ::testing::ValuesIn(LoadAll()), TestName);

}  // namespace
