// The picture catalogue as the tests see it (the build's list of every name
// with its width), and reading a committed .bmp file.
#pragma once

#include "resources/picture_list.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

inline void PrintTo(const PictureListEntry& picture, std::ostream* os) {
  *os << picture.name << " (" << picture.width << " wide)";
}

inline std::set<std::string> CatalogueNames() {
  std::set<std::string> names;
  for (const PictureListEntry& picture : PICTURE_LIST) names.insert(picture.name);
  return names;
}

inline std::vector<unsigned char> ReadPictureFile(const std::string& name) {
  std::ifstream in(std::string(VANTOREL_PICTURE_DIR) + "/" + name + ".bmp", std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Test names may hold only letters, digits and underscores.
inline std::string PictureTestName(const PictureListEntry& picture) {
  return std::string("P") + picture.name;
}
