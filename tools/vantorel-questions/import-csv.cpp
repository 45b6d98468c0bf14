// import-csv: a spreadsheet saved as CSV made into a question file. One row a
// question, in five columns: A the question text, B the picture's name or
// nothing, C the correct choices and D the incorrect ones, one choice a line
// within the cell, and E, which may be left out, the explanation (a
// paragraph a line), kept as the question's notes. A first row whose A cell reads 問題文 (or question) is the
// heading. The file may be UTF-8, with or without a BOM, or CP932; it is read
// through twice in chunks, for its encoding and then a record at a time, so
// that what is held stays small whatever the file's size. Every
// problem is told by the row and column a spreadsheet shows, and then no
// file is written.
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/csvreader.h"
#include "tools/vantorel-questions/firstinvalid.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/formatlimits.h"
#include "tools/vantorel-questions/imports.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/questionset.h"
#include "tools/vantorel-questions/report.h"

#include "question/questionfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

namespace {

enum Column { COLUMN_TEXT, COLUMN_PICTURE, COLUMN_CORRECT, COLUMN_INCORRECT, COLUMN_FEEDBACK, COLUMNS };

const char* const kColumnNames[COLUMNS] = {"問題文", "画像", "正解", "不正解", "解説"};

const char kBom[] = "\xEF\xBB\xBF";

// The most of a cell that is kept: far more than a question text or ten
// choices take in UTF-8, little enough that no file makes the tool hold much.
const size_t kCellBytes = 16384;

struct Importer {
  std::string path;
  int errors = 0;
  int ignoredColumnsLine = 0;  // a row with text past column D, told once
  int questions = 0;           // the sheet's question rows
  int firstUnaskedLine = 0;    // the line of the row after the last the quiz would ask
  std::vector<QuestionBlock> blocks;  // the first MAX_QUESTIONS of them

  // Whether the file is UTF-8 (else CP932), read once through; false, said
  // on stderr, when it is neither. A BOM makes it UTF-8; without one, the
  // first bad byte is told for the encoding that reads further, the one it
  // was most likely meant in.
  bool Decode(ChunkSource* file, bool* bom, bool* utf8) {
    FirstInvalid asUtf8 = FirstInvalid::Utf8();
    FirstInvalid asCp932 = FirstInvalid::Cp932();
    // The first three bytes tell the BOM, however the chunks cut them.
    std::string chunk, head;
    bool more = true;
    while (head.size() < 3 && (more = file->Next(&chunk))) head += chunk;
    *bom = head.compare(0, 3, kBom) == 0;
    if (*bom) head.erase(0, 3);
    for (chunk = head;;) {
      asUtf8.Feed(chunk, false);
      if (!*bom) asCp932.Feed(chunk, false);
      if ((asUtf8.found && (*bom || asCp932.found)) || !more || !file->Next(&chunk)) break;
    }
    asUtf8.Feed("", true);
    if (!*bom) asCp932.Feed("", true);
    *utf8 = !asUtf8.found;
    if (!asUtf8.found || (!*bom && !asCp932.found)) return true;
    std::string utf8Why = DescribeInvalidUtf8(asUtf8.piece, asUtf8.at, asUtf8.charsBefore);
    if (*bom) {
      std::fprintf(stderr, "%s:%d: error: %s BOM があるので UTF-8 として読みます。\n", path.c_str(), asUtf8.line,
                   utf8Why.c_str());
      return false;
    }
    bool utf8Further = asUtf8.offset >= asCp932.offset;
    std::string why;
    if (utf8Further) {
      why = "UTF-8 としては " + utf8Why;
    } else {
      char byte[16];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(asCp932.piece[asCp932.at]));
      why = std::string("CP932 としてはバイト ") + byte + " が文字になりません。";
    }
    std::fprintf(stderr, "%s:%d: error: UTF-8 でも CP932 (Shift_JIS) でもない文字があります。%s\n", path.c_str(),
                 utf8Further ? asUtf8.line : asCp932.line, why.c_str());
    return false;
  }

  void Error(int line, int row, int column, const std::string& text, bool warning = false) {
    std::fprintf(stderr, "%s:%d: %s: %d 行目 %c 列 (%s): %s\n", path.c_str(), line, warning ? "warning" : "error",
                 row, 'A' + column, kColumnNames[column], text.c_str());
    if (!warning) ++errors;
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
      if (c.size > 0) return false;
    }
    return record.moreTextLine == 0;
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

  // A question of the sheet: made into a block, kept while there are no
  // more than the quiz asks, or told why it cannot be.
  void Row(const CsvRecord& record, int row) {
    if (++questions == MAX_QUESTIONS + 1) firstUnaskedLine = record.cells[0].line;
    if (record.moreTextLine > 0 && ignoredColumnsLine == 0) ignoredColumnsLine = record.moreTextLine;
    std::vector<CsvCell> cells = record.cells;
    cells.resize(COLUMNS, CsvCell{"", record.cells[0].line});
    bool whole = true;
    for (int column = 0; column < COLUMNS; column++) {
      CsvCell& cell = cells[column];
      if (cell.size > kCellBytes) {
        Error(cell.line, row, column, "セルが " + std::to_string(cell.size) + " バイトあり、大きすぎます (読むのは " +
                                          std::to_string(kCellBytes) + " バイトまでです)。");
        whole = false;
      }
    }
    if (!whole) return;
    ForeignQuestion q;
    q.text = cells[COLUMN_TEXT].text;
    q.picture = cells[COLUMN_PICTURE].text;
    std::vector<int> correctLines, incorrectLines;
    q.correct = Choices(cells[COLUMN_CORRECT], &correctLines);
    q.incorrect = Choices(cells[COLUMN_INCORRECT], &incorrectLines);
    std::vector<int> feedbackLines;
    q.feedback = Choices(cells[COLUMN_FEEDBACK], &feedbackLines);
    QuestionBlock block;
    for (const FieldProblem& p : MakeBlock(q, questions, &block)) {
      int column = p.field == FIELD_TEXT        ? COLUMN_TEXT
                   : p.field == FIELD_PICTURE   ? COLUMN_PICTURE
                   : p.field == FIELD_INCORRECT ? COLUMN_INCORRECT
                   : p.field == FIELD_NOTES     ? COLUMN_FEEDBACK
                                                : COLUMN_CORRECT;
      bool incorrect = p.field == FIELD_INCORRECT;
      if (p.choice < 0) {
        Error(cells[column].line, row, column, p.text, p.warning);
        continue;
      }
      const std::string& choice = (incorrect ? q.incorrect : q.correct)[p.choice];
      Error((incorrect ? incorrectLines : correctLines)[p.choice], row, column,
            "「" + choice + "」: " + p.text);
    }
    if (questions <= MAX_QUESTIONS) blocks.push_back(block);
  }
};

}  // namespace

int ReadCsvQuestions(ChunkSource* in, const std::string& path, const std::string& out,
                     std::vector<QuestionBlock>* blocks) {
  ChunkSource& file = *in;
  Importer importer;
  importer.path = path;
  bool bom = false, utf8 = true;
  bool decoded = importer.Decode(&file, &bom, &utf8);
  if (file.failed()) return CannotRead(path);
  if (!decoded) return VERDICT_BOX;

  // Read again, a record at a time: only the questions the quiz can ask are kept.
  file.Rewind();
  CsvReader reader(COLUMNS, kCellBytes);
  std::vector<CsvRecord> records;
  std::string chunk;
  int row = 0;
  bool read = true;
  size_t bomLeft = bom ? 3 : 0;  // of the BOM's bytes, which the chunks may cut
  for (bool more = true; more && read;) {
    more = file.Next(&chunk);
    size_t skipped = std::min(bomLeft, chunk.size());
    chunk.erase(0, skipped);
    bomLeft -= skipped;
    read = more ? reader.Feed(chunk, &records) : reader.Finish(&records);
    for (CsvRecord& record : records) {
      ++row;
      if (!utf8) {
        for (CsvCell& cell : record.cells) cell.text = cp932::ToUtf8(cell.text);
      }
      if ((row == 1 && Importer::IsHeading(record)) || Importer::IsEmpty(record)) continue;
      importer.Row(record, row);
    }
    records.clear();
  }
  if (file.failed()) return CannotRead(path);
  if (!read) {
    std::fprintf(stderr, "%s:%d: error: %s\n", path.c_str(), reader.errorLine(), reader.error().c_str());
    return VERDICT_BOX;
  }
  if (importer.ignoredColumnsLine > 0) {
    std::fprintf(stderr, "%s:%d: warning: F 列から先は読みません (A 問題文、B 画像、C 正解、D 不正解、E 解説の 5 列だけです)。\n",
                 path.c_str(), importer.ignoredColumnsLine);
  }
  if (importer.questions == 0) {
    std::fprintf(stderr, "%s:1: error: 問題の行がありません (見出しの行と空の行のほかに行がありません)。\n",
                 path.c_str());
    ++importer.errors;
  }
  const ImportCount count = {importer.questions, importer.firstUnaskedLine, importer.errors};
  if (int failed = EndImport(path, out, count,
                             "問題が %d 行あります。クイズが出題するのは %d 問までです (この行から先が %d 問目から)。"))
    return failed;
  *blocks = importer.blocks;
  return VERDICT_RUNS;
}

int RunImportCsv(const Arguments& args) { return RunImport(args, ReadCsvQuestions); }
