// import-csv: a spreadsheet saved as CSV made into a question file. One row a
// question, in four columns: A the question text, B the picture's name or
// nothing, C the correct choices and D the incorrect ones, one choice a line
// within the cell. A first row whose A cell reads 問題文 (or question) is the
// heading. The file may be UTF-8, with or without a BOM, or CP932. Every
// problem is told by the row and column a spreadsheet shows, and then no
// file is written.
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/csvreader.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/formatlimits.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/questionset.h"
#include "tools/vantorel-questions/report.h"

#include "question/questionfile.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum Column { COLUMN_TEXT, COLUMN_PICTURE, COLUMN_CORRECT, COLUMN_INCORRECT, COLUMNS };

const char* const kColumnNames[COLUMNS] = {"問題文", "画像", "正解", "不正解"};

const char kBom[] = "\xEF\xBB\xBF";

struct Importer {
  std::string path;
  int errors = 0;
  int ignoredColumnsLine = 0;  // a row with text past column D, told once

  void Error(int line, int row, int column, const std::string& text) {
    std::fprintf(stderr, "%s:%d: error: %d 行目 %c 列 (%s): %s\n", path.c_str(), line, row,
                 'A' + column, kColumnNames[column], text.c_str());
    ++errors;
  }

  // The file's text as UTF-8; false when it is neither UTF-8 nor CP932. A
  // BOM makes it UTF-8; without one, the first bad byte is told for the
  // encoding that reads further, which is the one it was most likely meant in.
  bool Decode(std::string bytes, std::string* utf8) {
    bool bom = bytes.compare(0, 3, kBom) == 0;
    if (bom) bytes.erase(0, 3);
    size_t invalidUtf8 = cp932::FindInvalidUtf8(bytes);
    if (invalidUtf8 == std::string::npos) {
      *utf8 = bytes;
      return true;
    }
    if (bom) {
      std::fprintf(stderr, "%s:%d: error: %s BOM があるので UTF-8 として読みます。\n", path.c_str(),
                   LineOfOffset(bytes, invalidUtf8), DescribeInvalidUtf8(bytes, invalidUtf8).c_str());
      return false;
    }
    std::vector<size_t> invalid = cp932::FindInvalid(bytes);
    if (!invalid.empty()) {
      std::string why;
      size_t at = invalidUtf8;
      if (invalidUtf8 >= invalid[0]) {
        why = "UTF-8 としては " + DescribeInvalidUtf8(bytes, invalidUtf8);
      } else {
        char byte[16];
        std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(bytes[invalid[0]]));
        why = std::string("CP932 としてはバイト ") + byte + " が文字になりません。";
        at = invalid[0];
      }
      std::fprintf(stderr, "%s:%d: error: UTF-8 でも CP932 (Shift_JIS) でもない文字があります。%s\n",
                   path.c_str(), LineOfOffset(bytes, at), why.c_str());
      return false;
    }
    *utf8 = cp932::ToUtf8(bytes);
    return true;
  }

  static bool IsHeading(const CsvRecord& record) {
    std::string first = record.cells[0].text;
    for (char& c : first) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return first == kColumnNames[COLUMN_TEXT] || first == "question";
  }

  static bool IsEmpty(const CsvRecord& record) {
    for (const CsvCell& c : record.cells) {
      if (!c.text.empty()) return false;
    }
    return true;
  }

  // The choices of a cell: one a line, empty lines left out; *lines gets
  // the file line of each.
  static std::vector<std::string> Choices(const CsvCell& cell, std::vector<int>* lines) {
    std::vector<std::string> choices;
    size_t start = 0;
    for (int line = cell.line; start <= cell.text.size(); line++) {
      size_t lf = cell.text.find('\n', start);
      if (lf == std::string::npos) lf = cell.text.size();
      if (lf > start) {
        choices.push_back(cell.text.substr(start, lf - start));
        lines->push_back(line);
      }
      start = lf + 1;
    }
    return choices;
  }

  void Row(const CsvRecord& record, int row, std::vector<QuestionBlock>* blocks) {
    std::vector<CsvCell> cells = record.cells;
    for (size_t i = COLUMNS; i < cells.size(); i++) {
      if (!cells[i].text.empty() && ignoredColumnsLine == 0) ignoredColumnsLine = cells[i].line;
    }
    cells.resize(COLUMNS, CsvCell{"", record.cells[0].line});
    ForeignQuestion q;
    q.text = cells[COLUMN_TEXT].text;
    q.picture = cells[COLUMN_PICTURE].text;
    std::vector<int> correctLines, incorrectLines;
    q.correct = Choices(cells[COLUMN_CORRECT], &correctLines);
    q.incorrect = Choices(cells[COLUMN_INCORRECT], &incorrectLines);
    QuestionBlock block;
    for (const FieldProblem& p : MakeBlock(q, static_cast<int>(blocks->size()) + 1, &block)) {
      int column = p.field == FIELD_TEXT      ? COLUMN_TEXT
                   : p.field == FIELD_PICTURE ? COLUMN_PICTURE
                   : p.field == FIELD_INCORRECT ? COLUMN_INCORRECT
                                                : COLUMN_CORRECT;
      bool incorrect = p.field == FIELD_INCORRECT;
      if (p.choice < 0) {
        Error(cells[column].line, row, column, p.text);
        continue;
      }
      const std::string& choice = (incorrect ? q.incorrect : q.correct)[p.choice];
      Error((incorrect ? incorrectLines : correctLines)[p.choice], row, column,
            "「" + choice + "」: " + p.text);
    }
    blocks->push_back(block);
  }
};

}  // namespace

int RunImportCsv(const Arguments& args) {
  if (!IsInputAndOutput(args)) return kUsageError;
  Importer importer;
  importer.path = args[0];
  std::string bytes, text;
  if (!ReadWholeFile(args[0], &bytes)) return CannotRead(args[0]);
  if (!importer.Decode(bytes, &text)) return VERDICT_BOX;
  std::vector<CsvRecord> records;
  std::string error;
  int errorLine = 0;
  if (!ReadCsv(text, &records, &error, &errorLine)) {
    std::fprintf(stderr, "%s:%d: error: %s\n", args[0].c_str(), errorLine, error.c_str());
    return VERDICT_BOX;
  }
  std::vector<QuestionBlock> blocks;
  for (size_t i = 0; i < records.size(); i++) {
    if ((i == 0 && Importer::IsHeading(records[i])) || Importer::IsEmpty(records[i])) continue;
    importer.Row(records[i], static_cast<int>(i) + 1, &blocks);
  }
  if (importer.ignoredColumnsLine > 0) {
    std::fprintf(stderr, "%s:%d: warning: E 列から先は読みません (A 問題文、B 画像、C 正解、D 不正解の 4 列だけです)。\n",
                 args[0].c_str(), importer.ignoredColumnsLine);
  }
  if (blocks.empty()) {
    std::fprintf(stderr, "%s:1: error: 問題の行がありません (見出しの行と空の行のほかに行がありません)。\n",
                 args[0].c_str());
    ++importer.errors;
  }
  if (blocks.size() > MAX_QUESTIONS) {
    std::fprintf(stderr, "%s: error: 問題が %lu 行あります。クイズが出題するのは %d 問までです。\n",
                 args[0].c_str(), static_cast<unsigned long>(blocks.size()), MAX_QUESTIONS);
    ++importer.errors;
  }
  if (importer.errors > 0) {
    std::fprintf(stderr, "vantorel-questions: %s は書きません (問題ファイルに書けない箇所があります)。\n",
                 args[1].c_str());
    return VERDICT_BOX;
  }
  return WriteQuestionFile(blocks, args[1]);
}
