// Looking picture names up in the catalogue made from resources/pictures.txt.
#include "tools/vantorel-questions/pictures.h"

#include "resources/picture_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool SameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// Windows resource names compare without regard to ASCII letter case, and
// so does the quiz's own layer.
bool SameResourceName(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; i++) {
    if (!SameLetter(a[i], b[i])) return false;
  }
  return true;
}

// Levenshtein distance, letter case ignored: a name typed in lower case is
// near its catalogue spelling.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); j++) row[j] = j;
  for (size_t i = 1; i <= a.size(); i++) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); j++) {
      size_t above = row[j];
      size_t change = SameLetter(a[i - 1], b[j - 1]) ? 0 : 1;
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + change});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

const PictureListEntry* FindPicture(const std::string& name) {
  for (const PictureListEntry& picture : PICTURE_LIST) {
    if (SameResourceName(name, picture.name)) return &picture;
  }
  return nullptr;
}

std::vector<std::string> NearestPictures(const std::string& name) {
  std::vector<std::pair<size_t, std::string>> ranked;
  for (const PictureListEntry& picture : PICTURE_LIST)
    ranked.push_back({EditDistance(name, picture.name), picture.name});
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& x, const auto& y) { return x.first < y.first; });
  // Names much farther than the nearest one are no help.
  std::vector<std::string> nearest;
  for (size_t i = 0; i < ranked.size() && i < 3 && ranked[i].first <= ranked[0].first + 2; i++)
    nearest.push_back(ranked[i].second);
  return nearest;
}
