// The questions of a file in a new order, or a random few of them, written
// as a new question file numbered 1 to N, every block's bytes kept.
#pragma once

#include <cstdint>
#include <vector>

// A permutation of 0..n-1 from the seed. The generator (mt19937) and the
// draws are our own arithmetic, so a seed gives the same order on every
// platform and with every C++ library.
std::vector<int> SeededOrder(int n, uint32_t seed);
