// shuffle: the questions of a file in a new order. The input is judged by
// the checker first (a file the quiz would not run through is refused), read
// into its blocks by the quiz's loader, and written again with only the
// header numbers changed.
#include "tools/vantorel-questions/commands.h"

#include "tools/vantorel-questions/questionset.h"
#include "tools/vantorel-questions/reorder.h"

int RunShuffle(const Arguments& args) {
  ReorderOptions o;
  if (!ParseReorderOptions(args, false, &o) || o.operands.size() != 2) return kUsageError;
  QuestionSet set;
  if (int verdict = ReadCheckedQuestionSet(o.operands[0], &set)) return verdict;
  return WriteBlocks(set, SeededOrder(static_cast<int>(set.blocks.size()), SeedOf(o)),
                     o.operands[1]);
}
