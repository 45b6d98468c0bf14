// The picture catalogue as the tests expect it: every name with its width,
// and reading a committed .bmp file.
#pragma once

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

struct CataloguePicture {
  const char* name;
  int width;
};

inline void PrintTo(const CataloguePicture& picture, std::ostream* os) {
  *os << picture.name << " (" << picture.width << " wide)";
}

inline const CataloguePicture kCatalogue[] = {
    {"16SINNSU", 600},      {"ARROWDIAGRAM", 580},  {"AVERAGERESPONSE", 580},
    {"DFD_DATAST", 580},    {"DFD_LASTDATA", 580},  {"DFD_PROCESS", 580},
    {"DUALSYSTEM", 580},    {"DUPLEXSYSTEM", 580},  {"HISHIGATA", 580},
    {"INDEXREGISTER", 580}, {"MEIREIMOURA", 580},   {"MM1", 600},
    {"ORDER", 580},         {"PIPELINE", 600},      {"SIMPLEXSYSTEM", 580},
    {"TANDEMSYSTEM", 580},  {"TOUHIGUTAI", 580},    {"TOUHIKOUSIKI", 580},
    {"UNYOUKANRI", 580},
};

inline std::vector<unsigned char> ReadPictureFile(const std::string& name) {
  std::ifstream in(std::string(VANTOREL_PICTURE_DIR) + "/" + name + ".bmp", std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Test names may hold only letters, digits and underscores.
inline std::string PictureTestName(const CataloguePicture& picture) {
  return std::string("P") + picture.name;
}
