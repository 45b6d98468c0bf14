// The loader's questions as keys (questionkeys.h).
#include "tests/tools/questionkeys.h"

#include "tests/tools/loadevery.h"
#include "tools/cp932/cp932.h"

#include <algorithm>

// Builds comparable keys from the loader's questions and prints a key as {text [picture] + <right>
// - <wrong>}, the form GoogleTest shows when a comparison fails.
void PrintTo(const Key& k, std::ostream* os) {
  *os << "{" << k.text << " [" << k.picture << "] +";
  for (const std::string& c : k.correct) *os << " <" << c << ">";
  *os << " -";
  for (const std::string& c : k.incorrect) *os << " <" << c << ">";
  *os << "}";
}

std::vector<Key> LoadKeys(const std::string& path) {
  std::vector<Key> keys;
  for (const Question& q : LoadEveryQuestion(path)) {
    std::string text = q.text.strText;
    // Drops one line end at most; back() on an empty string would be undefined.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    Key k{cp932::ToUtf8(text), q.kind == 2 ? q.strBitmap : "", {}, {}};
    // The answer key: a row is correct exactly when answer[] says so.
    for (int p = 0; p < q.itemnum; p++)
      (q.answer[p] ? k.correct : k.incorrect).push_back(cp932::ToUtf8(q.strItem[q.disp[p]]));
    // Key's == compares choices position by position, so expected keys must list theirs in this
    // byte order too, where "10" comes before "2"; duplicates stay.
    std::sort(k.correct.begin(), k.correct.end());
    std::sort(k.incorrect.begin(), k.incorrect.end());
    keys.push_back(k);
  }
  return keys;
}
