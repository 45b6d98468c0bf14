// The questions of a file as the quiz's loader reads them, in a form the
// importers' tests compare: texts back in UTF-8, each line's choices sorted
// (the quiz shuffles them, so their order is no part of it).
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct Key {
  std::string text, picture;
  std::vector<std::string> correct, incorrect;
  bool operator==(const Key& o) const {
    return text == o.text && picture == o.picture && correct == o.correct && incorrect == o.incorrect;
  }
};

void PrintTo(const Key& k, std::ostream* os);

// Every question of the file at path, loaded as the quiz loads it.
std::vector<Key> LoadKeys(const std::string& path);
