// The first byte of a file that is no character of an encoding (UTF-8 or
// CP932), found as the file is read in chunks: a chunk is searched up to its
// last whole character, and the rest goes on with the next one.
#pragma once

#include <cstddef>
#include <string>

struct FirstInvalid {
  static FirstInvalid Utf8();
  static FirstInvalid Cp932();

  // The next chunk; last: the file ends after it.
  void Feed(const std::string& chunk, bool last);

  bool found = false;
  int line = 1;            // the line of the bad byte when found
  size_t offset = 0;       // its offset in the file, from the first byte fed
  std::string piece;       // the bytes searched when found, the bad one at piece[at]
  size_t at = 0;
  size_t charsBefore = 0;  // UTF-8 characters of the bad byte's line before piece

 private:
  FirstInvalid(size_t (*find)(const std::string&), size_t (*whole)(const std::string&))
      : find_(find), whole_(whole) {}
  size_t (*find_)(const std::string&);   // first bad offset in whole characters, or npos
  size_t (*whole_)(const std::string&);  // the bytes at the start that are whole characters
  std::string carry_;                    // the start of a character the chunk cut
};
