// import-csv: spreadsheets in each encoding and line-end style come out as
// question files whose questions the quiz's own loader reads with the same
// texts, pictures and answer keys; what the question file cannot hold is
// told by file line, spreadsheet row and column, and then nothing is written.
#include "runchecker.h"

#include "tests/tools/questionkeys.h"
#include "tools/cp932/cp932.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Sheet {
  const char* name;
  std::string csv;  // UTF-8, LF
  std::vector<Key> keys;
};

const Sheet kSheets[] = {
    {"heading_text_and_picture",
     "問題文,画像,正解,不正解\n偶数を選べ。,,\"2\n10\",\"3\n7\"\n図を見よ。,pipeline,ア,\"イ\nウ\"\n",
     {{"偶数を選べ。", "", {"10", "2"}, {"3", "7"}}, {"図を見よ。", "PIPELINE", {"ア"}, {"イ", "ウ"}}}},
    {"no_heading_quotes_and_blanks",
     "\"He said \"\"no\"\"\",, a ,\"b \n\n c\"\n",
     {{"He said \"no\"", "", {" a "}, {" c", "b "}}}},
    // The question box shows "&&" as "&"; the choice lists show "&" as it is.
    {"ampersands", "A & B と C&D と E&&F,,x&y,&&\n",
     {{"A && B と C&&D と E&&&&F", "", {"x&y"}, {"&&"}}}},
    {"no_correct_no_choices_and_empty_rows",
     "none right,,,\"x\ny\"\n,,,\ntext alone,,,\n",
     {{"none right", "", {}, {"x", "y"}}, {"text alone", "", {}, {}}}},
    // Ten on a line: the one without a blank is written last; one beginning
    // with # is not written first.
    {"choices_ordered_as_the_reading_needs",
     "ten,,,\"#1\na 2\na 3\na 4\na 5\na 6\na 7\na 8\nnine\na 10\"\n",
     {{"ten", "", {}, {"#1", "a 10", "a 2", "a 3", "a 4", "a 5", "a 6", "a 7", "a 8", "nine"}}}},
    // The tenth text reads on over commas: one of ten may hold them, written last.
    {"one_of_ten_with_a_comma", "comma,,,\"1,000\na\nb\nc\nd\ne\nf\ng\nh\ni\"\n",
     {{"comma", "", {}, {"1,000", "a", "b", "c", "d", "e", "f", "g", "h", "i"}}}},
};

// More rows than one chunk of the reader holds (64 KiB in each encoding),
// their two- and three-byte characters cut by the chunks anywhere.
Sheet ManyRows() {
  Sheet sheet{"many_rows", "", {}};
  for (int n = 1; n <= 900; n++) {
    std::string text = std::to_string(n) + "番目の問題、あいうえおかきくけこさしすせそたちつてと";
    sheet.csv += text + ",,正解,\"不正解\n誤り\"\n";
    sheet.keys.push_back({text, "", {"正解"}, {"不正解", "誤り"}});
  }
  return sheet;
}

const Sheet kManyRows = ManyRows();

std::string WithCrLf(const std::string& lf) {
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// As spreadsheet programs write a sheet: CR LF between rows, a bare LF for
// a line break inside a quoted cell.
std::string WithCrLfRows(const std::string& lf) {
  std::string out;
  bool quoted = false;
  for (char c : lf) {
    if (c == '"') quoted = !quoted;
    out += c == '\n' && !quoted ? std::string("\r\n") : std::string(1, c);
  }
  return out;
}

TEST(ImportCsv, EveryEncodingGivesTheLoaderTheSameTextsAndKeys) {
  struct Encoding {
    const char* name;
    std::string (*make)(const std::string&);
  };
  const Encoding encodings[] = {
      {"utf8", [](const std::string& s) { return s; }},
      {"utf8_bom_crlf", [](const std::string& s) { return "\xEF\xBB\xBF" + WithCrLf(s); }},
      {"cp932_crlf", [](const std::string& s) { return cp932::FromUtf8(WithCrLf(s)); }},
      // Excel's "CSV UTF-8" and its "CSV" (CP932 on a Japanese Windows).
      {"excel_utf8", [](const std::string& s) { return "\xEF\xBB\xBF" + WithCrLfRows(s); }},
      {"excel_cp932", [](const std::string& s) { return cp932::FromUtf8(WithCrLfRows(s)); }},
      // No line end after the last row.
      {"utf8_last_row_unended", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
  };
  std::vector<Sheet> sheets(std::begin(kSheets), std::end(kSheets));
  sheets.push_back(kManyRows);
  for (const Sheet& sheet : sheets) {
    for (const Encoding& e : encodings) {
      SCOPED_TRACE(std::string(sheet.name) + " " + e.name);
      std::string csv = WriteTempFile(std::string("csv-") + sheet.name + "-" + e.name + ".csv", e.make(sheet.csv));
      std::string out = Path(std::string("csv-") + sheet.name + "-" + e.name + ".txt");
      CheckerRun run = RunChecker({"import-csv", csv, out});
      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(LoadKeys(out), sheet.keys);
    }
  }
}

std::string Repeated(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; i++) r += s;
  return r;
}

struct Refusal {
  const char* name;
  std::string csv;  // UTF-8
  std::string says;  // "FILE:LINE: error: ..." without the file name
};

const Refusal kRefusals[] = {
    {"eleven_choices", "q,,\"a\nb\",\"c\nd\ne\nf\ng\nh\ni\nj\nk\"\n",
     ":1: error: 1 行目 C 列 (正解): 選択肢が 11 個あります。1 問に 10 個までです。"},
    {"comma_in_a_choice", "問題文,画像,正解,不正解\nq,,\"1,000\",b\n",
     ":2: error: 2 行目 C 列 (正解): 「1,000」: 選択肢に半角のカンマ「,」があります。"},
    // 51 two-byte characters and one byte: 103 bytes in CP932.
    {"choice_over_100_bytes", "q,,a,\"b\nx" + Repeated("あ", 51) + "\"\n",
     ":2: error: 1 行目 D 列 (不正解): 「x" + Repeated("あ", 51) +
         "」: 選択肢が 103 バイトあり、100 バイト (全角 50 文字) を超えています。"},
    {"text_over_the_box", std::string(1012, 't') + ",,a,\n",
     ":1: error: 1 行目 A 列 (問題文): 問題文が 1012 バイトあり、問題欄には 1011 バイトまでしか表示されません。"},
    {"character_cp932_lacks", "q,,caf\xC3\xA9,b\n", ":1: error: 1 行目 C 列 (正解): 「caf\xC3\xA9」: 「\xC3\xA9」(U+00E9) は CP932 にない文字です。"},
    {"picture_not_in_the_quiz", "q,PIPELNE,a,b\n",
     ":1: error: 1 行目 B 列 (画像): 画像名「PIPELNE」はクイズの画像にありません。近い名前: PIPELINE"},
    {"line_break_in_the_text", "\"two\nlines\",,a,b\n", ":1: error: 1 行目 A 列 (問題文): 改行があります。"},
    {"text_that_reads_as_a_header", "$5 to spend,,a,b\n", ":1: error: 1 行目 A 列 (問題文): 問題文が「$」で始まっています。"},
    {"ten_with_blanks", "q,,,\"a 1\na 2\na 3\na 4\na 5\na 6\na 7\na 8\na 9\na 10\"\n",
     ":1: error: 1 行目 D 列 (不正解): 不正解の選択肢が 10 個あり、どれも空白を含みます。"},
    {"quote_never_closed", "q,,\"a\n", ":1: error: 引用符「\"」が閉じられていません。"},
    {"text_after_a_quote", "q,,\"a\"b,c\n", ":1: error: 閉じた引用符「\"」の後に、カンマでも改行でもない文字があります。"},
    // A sheet with no question would make a quiz that only shows its score.
    {"empty_file", "", ":1: error: 問題の行がありません"},
    {"heading_and_empty_rows_only", "問題文,画像,正解,不正解\n,,,\n\n", ":1: error: 問題の行がありません"},
    {"neither_utf8_nor_cp932", "q,,a,b\n\x80\xFF,,c,d\n", ":2: error: UTF-8 でも CP932 (Shift_JIS) でもない文字があります。"},
    // The encoding that reads further names the bad byte at its line.
    {"utf8_with_a_bad_byte", "問題文,,a,b\ncaf\xE9,,c,d\n",
     ":2: error: UTF-8 でも CP932 (Shift_JIS) でもない文字があります。UTF-8 としては 4 文字目のバイト 0xE9 は UTF-8 の文字になりません。"},
    {"cp932_with_a_lone_lead_byte", "q\x82\xA0,,a,b\nq2\x82\n",
     ":2: error: UTF-8 でも CP932 (Shift_JIS) でもない文字があります。CP932 としてはバイト 0x82 が文字になりません。"},
    // Limits applied while reading, so that no file makes the tool hold much.
    {"cell_over_what_is_read", "q,,a,\"b\n" + std::string(20000, 'x') + "\"\n",
     ":1: error: 1 行目 D 列 (不正解): セルが 20002 バイトあり、大きすぎます (読むのは 16384 バイトまでです)。"},
    {"more_questions_than_the_quiz_asks", Repeated("q,,a,b\n", 1000),
     ":1000: error: 問題が 1000 行あります。クイズが出題するのは 999 問までです (この行から先が 1000 問目から)。"},
    {"a_line_of_empty_cells", std::string(100000, ',') + "\n", ":1: error: 問題の行がありません"},
    // Past the first chunk the reader takes, at its line and column.
    {"bad_byte_after_many_rows", kManyRows.csv + "caf\xE9,,c,d\n",
     ":1801: error: UTF-8 でも CP932 (Shift_JIS) でもない文字があります。UTF-8 としては 4 文字目のバイト 0xE9 は UTF-8 の文字になりません。"},
    // A BOM says UTF-8: no guess.
    {"bom_and_a_bad_byte", "\xEF\xBB\xBF問題文,,a,b\nabc\xFF,,c,d\n",
     ":2: error: 4 文字目のバイト 0xFF は UTF-8 の文字になりません。 BOM があるので UTF-8 として読みます。"},
};

TEST(ImportCsv, WhatTheFileCannotHoldIsToldByRowAndColumn) {
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.name);
    std::string csv = WriteTempFile(std::string("refused-") + c.name + ".csv", c.csv);
    std::string out = Path(std::string("refused-") + c.name + ".txt");
    std::remove(out.c_str());
    CheckerRun run = RunChecker({"import-csv", csv, out});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err.find(csv + c.says), 0u) << run.err;
    EXPECT_EQ(ReadAll(out), "(no file)");
  }
}

TEST(ImportCsv, ColumnsPastEAreToldAndTheExampleSheetImports) {
  std::string csv = WriteTempFile("csv-wide.csv", "q,,a,b,,note\n");
  CheckerRun wide = RunChecker({"import-csv", csv, Path("csv-wide.txt")});
  EXPECT_EQ(wide.exitCode, 0) << wide.err;
  EXPECT_NE(wide.err.find(":1: warning: F 列から先は読みません"), std::string::npos) << wide.err;

  std::string example = std::string(VANTOREL_SOURCE_DIR) + "/docs/questions-example.csv";
  CheckerRun run = RunChecker({"import-csv", example, Path("csv-example.txt")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(LoadKeys(Path("csv-example.txt")).size(), 4u);
}

}  // namespace
