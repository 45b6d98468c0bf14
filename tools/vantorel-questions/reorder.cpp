// What shuffle and subset share: their options, the order a seed gives, and
// the writing of the chosen blocks with only the header numbers changed.
#include "tools/vantorel-questions/reorder.h"

#include "tools/vantorel-questions/fileio.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// A draw below bound without the bias of a plain remainder: values below
// 2^32 mod bound are drawn again.
uint32_t DrawBelow(std::mt19937& generator, uint32_t bound) {
  uint32_t threshold = (0u - bound) % bound;
  for (;;) {
    uint32_t r = static_cast<uint32_t>(generator());
    if (r >= threshold) return r % bound;
  }
}

}  // namespace

std::vector<int> SeededOrder(int n, uint32_t seed) {
  std::vector<int> order(n);
  for (int i = 0; i < n; i++) order[i] = i;
  std::mt19937 generator(seed);
  // Fisher-Yates: every permutation equally likely.
  for (int i = n - 1; i > 0; i--) std::swap(order[i], order[DrawBelow(generator, i + 1)]);
  return order;
}

bool ReadNumber(const std::string& text, unsigned long max, unsigned long* value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  *value = std::strtoul(text.c_str(), nullptr, 10);
  return errno == 0 && *value <= max;
}

bool ParseReorderOptions(const Arguments& args, bool subset, ReorderOptions* o) {
  for (size_t i = 0; i < args.size(); i++) {
    unsigned long value;
    if (args[i] == "--seed" && i + 1 < args.size() && ReadNumber(args[i + 1], 0xFFFFFFFFul, &value)) {
      o->seeded = true;
      o->seed = static_cast<uint32_t>(value);
      ++i;
    } else if (subset && args[i] == "--keep-order") {
      o->keepOrder = true;
    } else if (args[i].size() > 1 && args[i][0] == '-') {
      return false;
    } else {
      o->operands.push_back(args[i]);
    }
  }
  return true;
}

uint32_t SeedOf(const ReorderOptions& o) {
  if (o.seeded) return o.seed;
  uint32_t seed = std::random_device{}();
  std::fprintf(stderr, "vantorel-questions: 乱数の種 %lu (--seed %lu で同じ順序になります)\n",
               static_cast<unsigned long>(seed), static_cast<unsigned long>(seed));
  return seed;
}

int WriteBlocks(const QuestionSet& set, const std::vector<int>& chosen, const std::string& out) {
  std::string bytes;
  for (size_t i = 0; i < chosen.size(); i++) {
    if (i > 0) bytes += set.lineEnd;
    bytes += RenumberedBlock(set.blocks[chosen[i]], static_cast<int>(i) + 1, set.lineEnd);
  }
  return WriteOutputFile(out, bytes);
}
