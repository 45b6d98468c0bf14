// Fuzz target: the question loader (LoadQuestion) over an in-memory question
// file, for the questions a run asks and a few it never would. What it read
// must be the lines after the header the lookup must find, its field counts
// those of the choice lines' scan pattern, and after a full load the rows and
// the answer key must agree: every choice shown once, exactly the correct
// texts marked 1. The Question record lies on the heap at its exact size, so
// AddressSanitizer sees a write past it.
#include "question/loadquestion.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/questionmodel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The piece a block line must hold: the one at that number (from 1), or an
// empty line past the end of the file.
void CheckBlockLine(const BlockLine& l, int line, const std::vector<std::string>& pieces) {
  Require(l.line == line, "a block line read out of order");
  bool missing = line > static_cast<int>(pieces.size());
  Require(l.missing == missing, "a block line missing where the file goes on, or the reverse");
  std::string want = missing ? "" : pieces[line - 1].c_str();
  Require(memchr(l.strText, '\0', QUESTION_LINE_SIZE) != NULL && want == l.strText,
          "a block line is not the piece it stands at");
}

// The texts a choice line gives by its scan pattern.
std::vector<std::string> Texts(const char* line, int* count) {
  char slots[model::SLOTS][model::SLOT_SIZE];
  *count = model::ScanChoices(line, slots);
  return std::vector<std::string>(slots, slots + *count);
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

void CheckFullLoad(const Question& q, const std::vector<std::string>& correct,
                   const std::vector<std::string>& incorrect) {
  Require(q.correctnum >= 0 && q.correctnum <= q.itemnum && q.itemnum <= MAX_CHOICES,
          "a question loaded with counts out of range");
  std::vector<bool> shown(MAX_CHOICES, false);
  std::vector<std::string> marked, unmarked;
  for (int p = 0; p < q.itemnum; ++p) {
    int slot = q.disp[p];
    Require(slot >= 0 && slot < q.itemnum && !shown[slot], "the rows are not each choice once");
    shown[slot] = true;
    Require(q.answer[p] == 0 || q.answer[p] == 1, "an answer key entry neither 0 nor 1");
    Require(memchr(q.strItem[slot], '\0', CHOICE_TEXT_SIZE) != NULL, "a choice text without its zero");
    (q.answer[p] ? marked : unmarked).push_back(q.strItem[slot]);
  }
  Require(Sorted(marked) == Sorted(correct), "the rows marked correct are not the correct texts");
  Require(Sorted(unmarked) == Sorted(incorrect), "the rows marked wrong are not the incorrect texts");
}

void CheckLoad(FILE* fp, const std::vector<std::string>& pieces,
               const std::vector<model::HeaderLine>& headers, int number) {
  model::Lookup want = model::Find(headers, number, strBitmap);
  std::unique_ptr<Question> q(new Question);
  int failed = LoadQuestion(number, fp, q.get());
  Require(failed == q->failed && failed >= LOAD_HEADER && failed <= LOAD_DONE,
          "a load result out of range");
  Require(q->kind == want.kind, "the load found another header than the lookup must");
  Require(want.name == q->strBitmap, "the picture name is not the last one passed");
  if (q->kind == 0) {
    Require(failed == LOAD_HEADER, "a load past a header that is missing or incomplete");
    return;
  }
  Require(failed != LOAD_HEADER, "a complete header refused");
  Require(q->headerLine == static_cast<int>(want.piece) + 1 && q->itemnum == want.header.a &&
              q->correctnum == want.header.b,
          "the load's header is not the one found");
  bool countsFit = q->correctnum >= 0 && q->correctnum <= q->itemnum && q->itemnum <= MAX_CHOICES;
  Require(countsFit == (failed != LOAD_COUNTS), "the count test differs from 0 <= correct <= choices <= 10");
  if (failed == LOAD_COUNTS) return;

  int line = q->headerLine;
  CheckBlockLine(q->text, ++line, pieces);
  std::vector<std::string> correct, incorrect;
  if (q->correctnum > 0) {
    CheckBlockLine(q->correct, ++line, pieces);
    int count;
    correct = Texts(q->correct.strText, &count);
    Require(q->correctFound == count, "the correct line's count is not its scan pattern's");
    Require((count != q->correctnum) == (failed == LOAD_CORRECT_LINE),
            "the correct line judged against another count");
    if (failed == LOAD_CORRECT_LINE) return;
  }
  if (q->itemnum - q->correctnum > 0) {
    CheckBlockLine(q->incorrect, ++line, pieces);
    int count;
    incorrect = Texts(q->incorrect.strText, &count);
    Require(q->incorrectFound == count, "the incorrect line's count is not its scan pattern's");
    Require((count != q->itemnum - q->correctnum) == (failed == LOAD_INCORRECT_LINE),
            "the incorrect line judged against another count");
    if (failed == LOAD_INCORRECT_LINE) return;
  }
  Require(failed == LOAD_DONE, "a load that stopped with every test passed");
  CheckFullLoad(*q, correct, incorrect);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> pieces = model::Pieces(bytes);
  std::vector<model::HeaderLine> headers = model::HeaderLines(pieces);
  MemoryFile file(bytes);
  srand(static_cast<unsigned>(size));
  strBitmap[0] = '\0';

  // The questions a run asks, as far as 40, and numbers no run asks.
  int count = model::CountHeaders(pieces);
  for (int number = 1; number <= count && number <= 40; ++number)
    CheckLoad(file.fp, pieces, headers, number);
  for (int number : {0, -1, INT_MIN, INT_MAX, count + 1}) CheckLoad(file.fp, pieces, headers, number);
  return 0;
}
