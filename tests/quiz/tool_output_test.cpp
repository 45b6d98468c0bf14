// The question files that the author's tool writes run through the quiz: the
// sample shuffled, a subset of it, the sample back from Moodle XML and the
// example spreadsheet imported, each played by pressing NEXT through every
// question to the summary box with the count the tool wrote; a sheet saved
// as four spreadsheet programs save it, imported, shuffled and cut down,
// the same.
#include "tests/quiz/scenario_runner.h"
#include "tests/tools/runchecker.h"
#include "tools/cp932/cp932.h"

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

// A sheet with explanations in column E, line breaks in quoted cells and
// an "&", as LibreOffice, Excel (UTF-8 and CP932) and Google Sheets save it.
TEST(ToolOutput, ASheetOfEverySpreadsheetRunsToTheSummaryShuffledAndCutDown) {
  const std::string sheet =
      "問題文,画像,正解,不正解,解説\n"
      "偶数を選べ。,,\"2\n10\",\"3\n7\",\"2 で割り切れる数。\n0 も偶数。\"\n"
      "図の流れで正しいもの,PIPELINE,記述ア,\"記述イ\n記述ウ\",\n"
      "A & B の意味,,\"両方\",\"どちらか\nなし\",\"& は「かつ」。\"\n"
      "正しいものはない,,,\"x\ny\",\n";
  auto crlfRows = [](const std::string& lf) {
    std::string out;
    bool quoted = false;
    for (char c : lf) {
      if (c == '"') quoted = !quoted;
      out += c == '\n' && !quoted ? std::string("\r\n") : std::string(1, c);
    }
    return out;
  };
  const struct {
    const char* program;
    std::string bytes;
  } kSaved[] = {
      {"libreoffice", sheet},
      {"excel_utf8", "\xEF\xBB\xBF" + crlfRows(sheet)},
      {"excel_cp932", cp932::FromUtf8(crlfRows(sheet))},
      {"google_sheets", sheet.substr(0, sheet.size() - 1)},
  };
  std::string first;
  for (const auto& saved : kSaved) {
    SCOPED_TRACE(saved.program);
    std::string name = std::string("sheet-") + saved.program;
    std::string csv = WriteTempFile(name + ".csv", saved.bytes);
    CheckerRun in = RunChecker({"import-csv", csv, Path(name + ".txt")});
    ASSERT_EQ(in.exitCode, 0) << in.err;
    std::string imported = ReadAll(Path(name + ".txt"));
    if (first.empty()) first = imported;
    EXPECT_EQ(imported, first);
    ASSERT_EQ(RunChecker({"shuffle", "--seed", "11", Path(name + ".txt"), Path(name + "-shuffled.txt")}).exitCode, 0);
    ASSERT_EQ(RunChecker({"subset", "--seed", "4", "3", Path(name + "-shuffled.txt"), Path(name + "-three.txt")}).exitCode,
              0);
    for (const char* step : {".txt", "-shuffled.txt", "-three.txt"}) {
      CheckerRun checked = RunChecker({"check", Path(name + step)});
      EXPECT_EQ(checked.exitCode, 0) << step << "\n" << checked.err;
      EXPECT_EQ(checked.err, "") << step;
    }
    // The explanations go with their questions.
    std::string all = cp932::ToUtf8(ReadAll(Path(name + "-shuffled.txt")));
    EXPECT_NE(all.find("偶数を選べ。\r\n2,10\r\n3,7\r\n;feedback: 2 で割り切れる数。\r\n;feedback: 0 も偶数。\r\n"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("A && B の意味\r\n両方\r\nどちらか,なし\r\n;feedback: & は「かつ」。\r\n"), std::string::npos)
        << all;
    ExpectRunsToTheSummary(Path(name + "-shuffled.txt"), 4);
    ExpectRunsToTheSummary(Path(name + "-three.txt"), 3);
  }
}

}  // namespace
