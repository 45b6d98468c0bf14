// The "&" prefixes of a static control's and a button's text, as the real
// controls show them: a single "&" is hidden and underlines the character
// after it, "&&" shows one "&", and an "&" with no character after it on its
// line is hidden. Only the last underline of each line is drawn. List rows
// and message-box texts show "&" as it stands.
#include "windowmodel.h"

namespace layer {
namespace {

// Measured on the reference in the system font: the underline is the row 16
// px below the line's top, from the character's left edge to one pixel short
// of its right edge.
constexpr int kUnderlineRow = 16;

bool EndsLine(char c) { return c == '\n' || c == '\r'; }

}  // namespace

PrefixedText WithoutPrefixes(const std::string& cp932) {
  PrefixedText out;
  for (size_t at = 0; at < cp932.size();) {
    if (cp932[at] != '&') {
      size_t n = Cp932CharBytes(cp932, at);
      out.text.append(cp932, at, n);
      at += n;
      continue;
    }
    ++at;  // the prefix itself is never shown
    if (at == cp932.size() || EndsLine(cp932[at])) continue;
    if (cp932[at] == '&') {
      out.text += '&';
      ++at;
      continue;
    }
    out.marked.push_back(out.text.size());
  }
  return out;
}

void UnderlineMarked(const PaintTarget& t, int x, int y, const std::string& line,
                     size_t lineStart, const std::vector<size_t>& marked, uint32_t color,
                     Font f) {
  size_t last = std::string::npos;
  for (size_t m : marked)
    if (m >= lineStart && m < lineStart + line.size()) last = m - lineStart;
  // A marked TAB is underlined nowhere.
  if (last == std::string::npos || line[last] == '\t') return;
  int left = x + TabbedTextWidth(line.substr(0, last), f);
  int right = x + TabbedTextWidth(line.substr(0, last + Cp932CharBytes(line, last)), f) - 1;
  if (right > left) FillClient(t, RECT{left, y + kUnderlineRow, right, y + kUnderlineRow + 1}, color);
}

}  // namespace layer
