// A sheet's rows made into question blocks (sheetlayout.h), for the CSV and
// the workbook import.
#include "tools/vantorel-questions/sheetlayout.h"

#include "tools/vantorel-questions/formatlimits.h"
#include "tools/vantorel-questions/imports.h"
#include "tools/vantorel-questions/questioncheck.h"

#include "question/questionfile.h"

#include <cstdio>

namespace {

// Turns each sheet row into a question block and reports problems on stderr as they are found. A
// reader calls Row for each row in sheet order and then End once: Row gathers the blocks and
// counts question rows and errors, and End passes those counts on to settle whether the caller
// gets the blocks. An error does not stop the reading, so one run can tell the problems of many
// rows. The names below are indexed by SheetColumn and must stay in its order.
const char* const kColumnNames[SHEET_COLUMNS] = {"問題文", "画像", "正解", "不正解", "解説"};

// Only ASCII capitals are folded, so "QUESTION" matches "question", while the UTF-8 bytes of 問題文
// pass through unchanged.
bool IsHeading(const SheetRow& row) {
  std::string first = row.cells[COLUMN_TEXT].text;
  for (char& c : first) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return first == kColumnNames[COLUMN_TEXT] || first == "question";
}

// Text past column E is enough to make a row non-empty; such a row counts as a question and goes
// on to MakeBlock.
bool IsEmpty(const SheetRow& row) {
  for (const SheetCell& c : row.cells) {
    if (c.size > 0) return false;
  }
  return row.moreText.empty();
}

// The choices of a cell: one a line, empty lines left out; *lines gets the
// line within the cell of each.
std::vector<std::string> Choices(const SheetCell& cell, std::vector<int>* lines) {
  std::vector<std::string> choices;
  size_t start = 0;
  for (int line = 0; start <= cell.text.size(); line++) {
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

}  // namespace

void SheetQuestions::Error(const std::string& place, const SheetPlaces& places, int column,
                           const std::string& text, bool warning) {
  std::fprintf(stderr, "%s: %s: %s (%s): %s\n", place.c_str(), warning ? "warning" : "error",
               places.Name(column).c_str(), kColumnNames[column], text.c_str());
  if (!warning) ++errors_;
}

void SheetQuestions::Row(const SheetRow& row, bool first, const SheetPlaces& places) {
  if ((first && IsHeading(row)) || IsEmpty(row)) return;
  // Equality holds just once, at the first row past the limit; later rows are still counted and
  // checked.
  if (++questions_ == MAX_QUESTIONS + 1) firstUnasked_ = places.Place(COLUMN_TEXT, 0);
  if (moreTextPlace_.empty()) moreTextPlace_ = row.moreText;
  bool whole = true;
  // All oversized cells of the row are reported before it is given up, since a cut text must not
  // be judged as if it were whole.
  for (int column = 0; column < SHEET_COLUMNS; column++) {
    const SheetCell& cell = row.cells[column];
    if (cell.size > kSheetCellBytes) {
      Error(places.Place(column, 0), places, column,
            "セルが " + std::to_string(cell.size) + " バイトあり、大きすぎます (読むのは " +
                std::to_string(kSheetCellBytes) + " バイトまでです)。");
      whole = false;
    }
  }
  if (!whole) return;
  ForeignQuestion q;
  q.text = row.cells[COLUMN_TEXT].text;
  q.picture = row.cells[COLUMN_PICTURE].text;
  std::vector<int> correctLines, incorrectLines;
  q.correct = Choices(row.cells[COLUMN_CORRECT], &correctLines);
  q.incorrect = Choices(row.cells[COLUMN_INCORRECT], &incorrectLines);
  std::vector<int> feedbackLines;
  q.feedback = Choices(row.cells[COLUMN_FEEDBACK], &feedbackLines);
  QuestionBlock block;
  for (const FieldProblem& p : MakeBlock(q, questions_, &block)) {
    int column = p.field == FIELD_TEXT        ? COLUMN_TEXT
                 : p.field == FIELD_PICTURE   ? COLUMN_PICTURE
                 : p.field == FIELD_INCORRECT ? COLUMN_INCORRECT
                 : p.field == FIELD_NOTES     ? COLUMN_FEEDBACK
                                              : COLUMN_CORRECT;
    bool incorrect = p.field == FIELD_INCORRECT;
    // A negative choice marks a problem of the whole field, placed at the cell's first line.
    if (p.choice < 0) {
      Error(places.Place(column, 0), places, column, p.text, p.warning);
      continue;
    }
    // p.choice counts only the non-empty lines; the parallel line list leads back to the line
    // within the cell.
    const std::string& choice = (incorrect ? q.incorrect : q.correct)[p.choice];
    Error(places.Place(column, (incorrect ? incorrectLines : correctLines)[p.choice]), places, column,
          "「" + choice + "」: " + p.text);
  }
  if (questions_ <= MAX_QUESTIONS) blocks_.push_back(block);
}

int SheetQuestions::End(const std::string& start, const std::string& out, std::vector<QuestionBlock>* blocks) {
  if (!moreTextPlace_.empty()) {
    std::fprintf(stderr, "%s: warning: F 列から先は読みません (A 問題文、B 画像、C 正解、D 不正解、E 解説の 5 列だけです)。\n",
                 moreTextPlace_.c_str());
  }
  if (questions_ == 0) {
    std::fprintf(stderr, "%s: error: 問題の行がありません (見出しの行と空の行のほかに行がありません)。\n",
                 start.c_str());
    ++errors_;
  }
  // This comes after the count of question rows is judged, so that errors_ is complete. On a
  // non-zero result *blocks is left untouched.
  if (int failed = EndImportAt(firstUnasked_, out, questions_, errors_,
                               "問題が %d 行あります。クイズが出題するのは %d 問までです (この行から先が %d 問目から)。"))
    return failed;
  *blocks = blocks_;
  return VERDICT_RUNS;
}
