// Doubling and undoubling the question box's "&".
#include "tools/vantorel-questions/questionbox.h"

std::string EscapeAmpersands(const std::string& shown) {
  std::string text;
  for (char c : shown) text += c == '&' ? "&&" : std::string(1, c);
  return text;
}

std::string UnescapeAmpersands(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); i++) {
    shown += text[i];
    // The second "&" of a pair is skipped here, so "a&&&b" gives "a&&b": the first two become one
    // and the third, without a partner, stays.
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
  }
  return shown;
}

size_t FindHiddenAmpersand(const std::string& text) {
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] != '&') continue;
    // Pairs are taken from the left, so "&&&" gives offset 2.
    if (i + 1 < text.size() && text[i + 1] == '&') {
      ++i;
      continue;
    }
    return i;
  }
  return std::string::npos;
}
