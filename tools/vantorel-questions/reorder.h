// What shuffle and subset share: their options, the order a seed gives, and
// the writing of the chosen questions as a new question file numbered 1 to
// N, every block's bytes kept.
#pragma once

#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/questionset.h"

#include <cstdint>
#include <string>
#include <vector>

// A permutation of 0..n-1 from the seed. The generator (mt19937) and the
// draws are our own arithmetic, so a seed gives the same order on every
// platform and with every C++ library.
std::vector<int> SeededOrder(int n, uint32_t seed);

struct ReorderOptions {
  bool seeded = false;
  uint32_t seed = 0;
  bool keepOrder = false;  // subset's --keep-order
  std::vector<std::string> operands;
};

// A number written in decimal digits alone, at most max.
bool ReadNumber(const std::string& text, unsigned long max, unsigned long* value);

// --seed N (and for subset --keep-order), the rest operands; false at any
// other option.
bool ParseReorderOptions(const Arguments& args, bool subset, ReorderOptions* o);

// Without --seed the order is new every time; the seed is told so that the
// same order can be made again.
uint32_t SeedOf(const ReorderOptions& o);

// The chosen blocks, renumbered 1..N in the order given, an empty line
// between. Returns the exit code.
int WriteBlocks(const QuestionSet& set, const std::vector<int>& chosen, const std::string& out);
