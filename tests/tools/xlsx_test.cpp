// import-xlsx: workbooks as Excel and LibreOffice write them (shared strings
// with rich text and phonetic guides, inline strings, numbers, truth values,
// line breaks) come out as question files whose questions the quiz's own
// loader reads with the same texts, pictures and answer keys; the example
// workbook made by LibreOffice from the example sheet imports as the sheet
// does; what the question file cannot hold is told by its cell, and hostile
// workbooks are refused in words of their own; then nothing is written.
#include "runchecker.h"

#include "tests/tools/questionkeys.h"
#include "tests/tools/testworkbooks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Inline(const std::string& cell, const std::string& text) {
  return "<c r=\"" + cell + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

std::string Shared(const std::string& cell, int index) {
  return "<c r=\"" + cell + "\" t=\"s\"><v>" + std::to_string(index) + "</v></c>";
}

std::string Value(const std::string& cell, const std::string& value, const std::string& type = "") {
  return "<c r=\"" + cell + "\"" + (type.empty() ? "" : " t=\"" + type + "\"") + "><v>" + value + "</v></c>";
}

std::string Book(const std::vector<std::string>& strings, const std::vector<std::string>& rows) {
  return ZipArchive(WorkbookParts(strings, rows));
}

struct Workbook {
  const char* name;
  std::string xlsx;
  std::vector<Key> keys;
};

const Workbook kWorkbooks[] = {
    {"heading_shared_strings_rich_text_and_phonetic_guides",
     Book({"<t>問題文</t>", "<t>画像</t>", "<t>正解</t>", "<t>不正解</t>",
           "<r><t>次のうち、</t></r><r><rPr><b/></rPr><t>偶数</t></r><r><t>を選べ。</t></r>"
           "<rPh sb=\"5\" eb=\"7\"><t>グウスウ</t></rPh><phoneticPr fontId=\"1\"/>",
           "<t>2\n10</t>", "<t xml:space=\"preserve\"> 3\n7 </t>"},
          {Shared("A1", 0) + Shared("B1", 1) + Shared("C1", 2) + Shared("D1", 3),
           Shared("A2", 4) + Shared("C2", 5) + Shared("D2", 6)}),
     {{"次のうち、偶数を選べ。", "", {"10", "2"}, {" 3", "7 "}}}},
    // Numbers as Excel shows them (15 digits), truth values as their words.
    {"inline_strings_numbers_and_truth_values",
     Book({}, {Inline("A1", "図を見よ。") + Inline("B1", "pipeline") + Value("C1", "0.30000000000000004") +
                   Value("D1", "1", "b"),
               Inline("A2", "q") + Value("C2", "10") + Value("D2", "1E+20") + Value("E2", "")}),
     {{"図を見よ。", "PIPELINE", {"0.3"}, {"TRUE"}}, {"q", "", {"10"}, {"1E+20"}}}},
    // _x000D_ is a CR, which Excel writes before the LF of a line break;
    // _x005F_ is the _ of text that reads as an escape.
    {"line_breaks_and_escapes",
     Book({"<t>a_x000D_\nb</t>", "<t>c_x000D_d</t>"},
          {Inline("A1", "A_x005F_x0041_ &amp; B") + Shared("C1", 0) + Shared("D1", 1)}),
     {{"A_x0041_ && B", "", {"a", "b"}, {"c", "d"}}}},
    // A row or cell without a reference follows the one before; empty rows
    // and empty styled cells are passed over; a formula gives its result.
    {"references_left_out_empty_rows_and_formulas",
     Book({}, {"<row><c t=\"inlineStr\"><is><t>first</t></is></c><c/><c><v>1</v></c></row>",
               "<row r=\"5\"><c r=\"A5\" s=\"1\"/><c r=\"B5\" s=\"1\"/></row>",
               "<row><c r=\"A6\" t=\"str\"><f>\"after\"&amp;\" a gap\"</f><v>after a gap</v></c>" +
                   Inline("D6", "x") + "</row>"}),
     {{"first", "", {"1"}, {}}, {"after a gap", "", {}, {"x"}}}},
};

TEST(ImportXlsx, WorkbooksGiveTheLoaderTheirTextsAndKeys) {
  for (const Workbook& w : kWorkbooks) {
    SCOPED_TRACE(w.name);
    std::string xlsx = WriteTempFile(std::string("xlsx-") + w.name + ".xlsx", w.xlsx);
    std::string out = Path(std::string("xlsx-") + w.name + ".txt");
    CheckerRun run = RunChecker({"import-xlsx", xlsx, out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LoadKeys(out), w.keys);
  }
}

// The example sheet as LibreOffice saves it, and the template workbook that
// holds its questions (both made by scripts/make-workbooks.sh), make the
// very file the CSV makes.
TEST(ImportXlsx, TheExampleWorkbookImportsAsTheExampleSheet) {
  std::string source = VANTOREL_SOURCE_DIR;
  CheckerRun csv = RunChecker({"import-csv", source + "/docs/questions-example.csv", Path("example-csv.txt")});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  ASSERT_EQ(LoadKeys(Path("example-csv.txt")).size(), 4u);
  for (const char* workbook : {"/tests/tools/workbooks/questions-example-libreoffice.xlsx",
                               "/docs/questions-template.xlsx"}) {
    SCOPED_TRACE(workbook);
    CheckerRun run = RunChecker({"import-xlsx", source + workbook, Path("example-xlsx.txt")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadAll(Path("example-xlsx.txt")), ReadAll(Path("example-csv.txt")));
  }
}

// Column E, the explanation, becomes the question's notes as the CSV's does.
TEST(ImportXlsx, TheExplanationIsKeptAsTheSheetSavedAsCsvKeepsIt) {
  std::string csv = WriteTempFile("explained.csv", "問題文,画像,正解,不正解,解説\n"
                                                   "q,,a,b,\"first para\nsecond & last\"\nr,,c,,\n");
  std::string xlsx = WriteTempFile(
      "explained.xlsx", Book({"<t>解説</t>"}, {Inline("A1", "問題文") + Shared("E1", 0),
                                             Inline("A2", "q") + Inline("C2", "a") + Inline("D2", "b") +
                                                 Inline("E2", "first para_x000D_\nsecond &amp; last"),
                                             Inline("A3", "r") + Inline("C3", "c")}));
  CheckerRun fromCsv = RunChecker({"import-csv", csv, Path("explained-csv.txt")});
  CheckerRun fromXlsx = RunChecker({"import-xlsx", xlsx, Path("explained-xlsx.txt")});
  ASSERT_EQ(fromCsv.exitCode, 0) << fromCsv.err;
  ASSERT_EQ(fromXlsx.exitCode, 0) << fromXlsx.err;
  EXPECT_NE(ReadAll(Path("explained-xlsx.txt")).find(";feedback: second & last"), std::string::npos);
  EXPECT_EQ(ReadAll(Path("explained-xlsx.txt")), ReadAll(Path("explained-csv.txt")));
}

TEST(ImportXlsx, TextPastColumnEIsToldAtItsCell) {
  std::string xlsx = WriteTempFile("xlsx-wide.xlsx", Book({}, {Inline("A1", "q") + Inline("C1", "a"),
                                                               Inline("A2", "r") + Inline("C2", "b") + Inline("F2", "note")}));
  CheckerRun run = RunChecker({"import-xlsx", xlsx, Path("xlsx-wide.txt")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, xlsx + ":F2: warning: F 列から先は読みません (A 問題文、B 画像、C 正解、D 不正解、E 解説の 5 列だけです)。\n");
}

std::vector<ZipEntry> Without(std::vector<ZipEntry> parts, const std::string& name) {
  for (size_t i = 0; i < parts.size(); i++) {
    if (parts[i].name == name) parts.erase(parts.begin() + static_cast<long>(i));
  }
  return parts;
}

std::vector<ZipEntry> With(std::vector<ZipEntry> parts, const ZipEntry& part) {
  parts = Without(parts, part.name);
  parts.push_back(part);
  return parts;
}

const std::string kSheet = "xl/worksheets/sheet1.xml";
const std::string kSheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";

std::string Repeated(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; i++) r += s;
  return r;
}

std::string Rows(int n) {
  std::vector<std::string> rows;
  for (int i = 1; i <= n; i++) {
    std::string row = std::to_string(i);
    rows.push_back(Inline("A" + row, "q") + Inline("C" + row, "a"));
  }
  return Book({}, rows);
}

// A sheet of 1 GiB (spaces in a row), which its directory says.
ZipEntry BombSheet() {
  return RepeatedEntry(kSheet, kSheetHead + "<row>", std::string(65536, ' '), 16384, "</row></sheetData></worksheet>");
}

ZipEntry UnderstatedBomb() {
  ZipEntry e = BombSheet();
  e.declaredSize = 1 << 20;
  return e;
}

ZipEntry EncryptedSheet() {
  ZipEntry e = WorkbookParts({}, {Inline("A1", "q")}).back();
  e.encrypted = true;
  return e;
}

std::string ManyEntries(int n) {
  std::vector<ZipEntry> entries = WorkbookParts({}, {Inline("A1", "q")});
  for (int i = 0; entries.size() < static_cast<size_t>(n); i++) {
    ZipEntry e;
    e.name = "xl/media/image" + std::to_string(i) + ".png";
    e.deflate = false;
    entries.push_back(e);
  }
  return ZipArchive(entries);
}

std::string HalfOf(const std::string& s) { return s.substr(0, s.size() / 2); }

std::string ReadSource(const std::string& path) { return ReadAll(std::string(VANTOREL_SOURCE_DIR) + path); }

struct Refusal {
  const char* name;
  std::string xlsx;
  std::string says;  // "FILE...: error: ..." without the file name, its start
};

const Refusal kRefusals[] = {
    {"comma_in_a_choice", Book({}, {Inline("A1", "問題文"), Inline("A2", "q") + Inline("C2", "1,000")}),
     ":C2: error: C 列 (正解): 「1,000」: 選択肢に半角のカンマ「,」があります。"},
    {"picture_not_in_the_quiz", Book({}, {Inline("A1", "q") + Inline("B1", "PIPELNE")}),
     ":B1: error: B 列 (画像): 画像名「PIPELNE」はクイズの画像にありません。近い名前: PIPELINE"},
    {"eleven_choices", Book({}, {Inline("A1", "q") + Inline("C1", "a\nb") + Inline("D1", "c\nd\ne\nf\ng\nh\ni\nj\nk")}),
     ":C1: error: C 列 (正解): 選択肢が 11 個あります。1 問に 10 個までです。"},
    {"cell_over_what_is_read", Book({}, {Inline("A1", "q") + Inline("D1", std::string(20000, 'x'))}),
     ":D1: error: D 列 (不正解): セルが 20000 バイトあり、大きすぎます (読むのは 16384 バイトまでです)。"},
    {"heading_alone", Book({"<t>問題文</t>"}, {Shared("A1", 0), "<row r=\"2\"><c r=\"A2\"/></row>"}),
     ":A1: error: 問題の行がありません (見出しの行と空の行のほかに行がありません)。"},
    {"more_questions_than_the_quiz_asks", Rows(1000),
     ":A1000: error: 問題が 1000 行あります。クイズが出題するのは 999 問までです (この行から先が 1000 問目から)。"},
    {"shared_string_not_in_the_table", Book({"<t>q</t>"}, {Shared("A1", 7)}),
     ":A1: error: 共有文字列の 7 番がありません (共有文字列は 1 個です)。"},
    {"not_a_zip", "問題文,画像,正解,不正解\n", ": error: ZIP 形式のファイルではなく、Excel ブック (.xlsx) ではありません。"},
    {"excel_97_2003_or_a_password", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + std::string(504, '\0'),
     ": error: Excel 97-2003 のブック (.xls) か、パスワードで保護されたブックです。"},
    {"cut_short", HalfOf(ReadSource("/tests/tools/workbooks/questions-example-libreoffice.xlsx")),
     ": error: ZIP ファイルとして読めません (壊れているか、途中までしかありません)。"},
    {"opendocument", ZipArchive({Part("mimetype", "application/vnd.oasis.opendocument.spreadsheet")}),
     ": error: OpenDocument のスプレッドシート (.ods) です。"},
    {"no_sheet_part", ZipArchive(Without(WorkbookParts({}, {}), kSheet)),
     ": error: ZIP ファイルの中の xl/worksheets/sheet1.xml がありません。"},
    // Zip bombs: told by the directory before anything is inflated, or
    // inflated only as far as the directory says.
    {"zip_bomb", ZipArchive(With(WorkbookParts({}, {}), BombSheet())),
     ": error: ZIP ファイルの中の xl/worksheets/sheet1.xml は展開すると " + std::to_string(BombSheet().inflatedSize) +
         " バイトあり、大きすぎます"},
    {"zip_bomb_understated", ZipArchive(With(WorkbookParts({}, {}), UnderstatedBomb())),
     ": error: ZIP ファイルの中の xl/worksheets/sheet1.xml が壊れています (CRC が合いません)。"},
    {"too_many_entries", ManyEntries(10001),
     ": error: ZIP ファイルに 10001 個のファイルがあり、多すぎます (10000 個まで読みます)。"},
    {"encrypted_entry", ZipArchive(With(WorkbookParts({}, {}), EncryptedSheet())),
     ": error: ZIP ファイルの中の xl/worksheets/sheet1.xml は暗号化されていて読めません。"},
    // More strings than the table keeps, whatever the part's count says.
    {"shared_strings_past_the_table",
     ZipArchive(With(WorkbookParts({}, {Inline("A1", "q")}),
                     RepeatedEntry("xl/sharedStrings.xml",
                                   "<?xml version=\"1.0\"?>\n<sst xmlns=\"http://schemas.openxmlformats.org/"
                                   "spreadsheetml/2006/main\" count=\"4294967295\" uniqueCount=\"4294967295\">",
                                   Repeated("<si><t>x</t></si>", 1000), 1001, "</sst>"))),
     ": error: xl/sharedStrings.xml の 2 行目: 共有文字列が 1000000 個を超え、多すぎます (1000000 個まで読みます)。"},
    // An attribute of 20 MiB: expat's memory is bounded.
    {"attribute_past_what_the_parser_holds",
     ZipArchive(With(WorkbookParts({}, {}),
                     RepeatedEntry(kSheet, kSheetHead + "<row r=\"1\" x=\"", std::string(65536, 'x'), 320,
                                   "\"/></sheetData></worksheet>"))),
     ": error: xl/worksheets/sheet1.xml の 2 行目: 要素か属性が大きすぎます"},
    {"doctype",
     ZipArchive(With(WorkbookParts({}, {}),
                     Part(kSheet, "<?xml version=\"1.0\"?>\n<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">"
                                      "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>\n<worksheet><sheetData><row>"
                                      "<c t=\"inlineStr\"><is><t>&b;</t></is></c></row></sheetData></worksheet>"))),
     ": error: xl/worksheets/sheet1.xml の 2 行目: DOCTYPE 宣言があります。"},
};

TEST(ImportXlsx, WhatTheFileCannotHoldAndHostileWorkbooksAreToldAndNothingIsWritten) {
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.name);
    std::string xlsx = WriteTempFile(std::string("refused-") + c.name + ".xlsx", c.xlsx);
    std::string out = Path(std::string("refused-") + c.name + ".txt");
    std::remove(out.c_str());
    CheckerRun run = RunChecker({"import-xlsx", xlsx, out});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err.find(xlsx + c.says), 0u) << run.err;
    EXPECT_EQ(ReadAll(out), "(no file)");
  }
}

}  // namespace
