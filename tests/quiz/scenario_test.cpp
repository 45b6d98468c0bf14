// Every scenario of tests/scenarios, played against the whole program.
#include "tests/quiz/scenario_runner.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace scenario {
// Shown by GoogleTest in place of the scenario's bytes.
void PrintTo(const Scenario& sc, std::ostream* os) { *os << sc.source << ": " << sc.name; }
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

// The table's topic and the scenario's name, in letters, digits and single
// underscores: "02-loading.scn", "one choice, which is correct" gives
// loading_one_choice_which_is_correct. Names stay the same when lines are
// added to the table.
std::string TestName(const ::testing::TestParamInfo<scenario::Scenario>& info) {
  const std::string& source = info.param.source;
  std::string topic = source.substr(0, source.find('.'));
  size_t start = topic.find_first_not_of("0123456789-");  // the table's number
  if (start != std::string::npos) topic = topic.substr(start);
  std::string name;
  for (char c : topic + " " + info.param.name) {
    if (isalnum((unsigned char)c)) name += (char)tolower((unsigned char)c);
    else if (!name.empty() && name.back() != '_') name += '_';
  }
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

INSTANTIATE_TEST_SUITE_P(Tables, ScenarioTest, ::testing::ValuesIn(LoadAll()), TestName);

}  // namespace
