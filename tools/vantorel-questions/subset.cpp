// subset: a random few of a file's questions, in a random order or in the
// file's. The input is judged and read as for shuffle; a count larger than
// the questions the quiz asks is refused.
#include "tools/vantorel-questions/commands.h"

#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/questionset.h"
#include "tools/vantorel-questions/reorder.h"

#include <algorithm>
#include <cstdio>

int RunSubset(const Arguments& args) {
  ReorderOptions o;
  unsigned long count;
  if (!ParseReorderOptions(args, true, &o) || o.operands.size() != 3 ||
      !ReadNumber(o.operands[0], 999, &count) || count == 0)
    return kUsageError;
  // Unlike shuffle's, the output holds less than the input.
  if (RefusesInputAsOutput(o.operands[1], o.operands[2], "問題ファイル")) return VERDICT_UNREADABLE;
  QuestionSet set;
  if (int verdict = ReadCheckedQuestionSet(o.operands[1], &set)) return verdict;
  if (count > set.blocks.size()) {
    std::fprintf(stderr, "%s: error: 問題は %lu 問しかないので、%lu 問は選べません。\n",
                 o.operands[1].c_str(), static_cast<unsigned long>(set.blocks.size()), count);
    return VERDICT_BOX;
  }
  std::vector<int> chosen = SeededOrder(static_cast<int>(set.blocks.size()), SeedOf(o));
  chosen.resize(count);
  if (o.keepOrder) std::sort(chosen.begin(), chosen.end());
  return WriteBlocks(set, chosen, o.operands[2]);
}
