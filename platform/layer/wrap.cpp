// Line breaking of a left-aligned text box, as a "STATIC" control with SS_LEFT
// does it: "\n", "\r" and "\r\n" end a line, a TAB moves on to the next tab
// stop, and a line too wide for the box wraps at its last break opportunity
// that fits (linebreak.h: after a blank, between two Japanese characters,
// ...). A word with no opportunity in it runs past the box's edge, as on the
// reference. A two-byte CP932 character is never split.
#include "layer/draw.h"
#include "linebreak.h"

namespace layer {
namespace {

// The end of the longest run of whole characters from `start` that fits in
// `width`, and at least one character. A run is never narrower than a shorter
// one, so the end is found by halving rather than measuring every length (each
// measure shapes the whole run).
size_t FittingEnd(const std::string& text, size_t start, int width, Font f) {
  std::vector<size_t> ends;  // the end of each character from start on
  for (size_t at = start; at < text.size(); at += Cp932CharBytes(text, at))
    ends.push_back(at + Cp932CharBytes(text, at));
  if (ends.empty()) return start;
  size_t fits = 0;  // ends[fits] fits, or is the one character a line holds
  size_t over = ends.size();  // ends[over] and beyond do not fit
  while (over - fits > 1) {
    const size_t mid = fits + (over - fits) / 2;
    if (TabbedTextWidth(text.substr(start, ends[mid] - start), f) > width) over = mid;
    else fits = mid;
  }
  return ends[fits];
}

// The last break opportunity in (start, end], or npos.
size_t LastBreak(const std::string& text, size_t start, size_t end) {
  size_t found = std::string::npos;
  size_t previous = start;
  for (size_t at = start + Cp932CharBytes(text, start); at <= end && at < text.size();
       at += Cp932CharBytes(text, at)) {
    if (MayBreakBefore(text, previous, at)) found = at;
    previous = at;
  }
  return found;
}

// Where a word running past the box's edge from `from` ends its line: at the
// next break opportunity, or just after the first blank that follows it
// (further blanks begin the next line), or at the paragraph's end.
size_t NextBreak(const std::string& text, size_t from) {
  size_t previous = from;
  for (size_t at = from + Cp932CharBytes(text, from); at < text.size();
       at += Cp932CharBytes(text, at)) {
    if (text[at] == ' ') return at + 1;
    if (MayBreakBefore(text, previous, at)) return at;
    previous = at;
  }
  return text.size();
}

std::string WithoutTrailingBlanks(const std::string& line) {
  size_t end = line.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// Appends the lines of one paragraph (a text without line ends).
void WrapParagraph(const std::string& text, int width, Font f, std::vector<std::string>* lines) {
  size_t start = 0;
  do {
    size_t fits = FittingEnd(text, start, width, f);
    if (fits == text.size()) {
      lines->push_back(text.substr(start));
      return;
    }
    // The line goes back to its last opportunity. Without one, a blank past
    // the edge ends it (that one blank; any more begin the next line), and
    // a word past the edge runs on to the next opportunity.
    size_t end = LastBreak(text, start, fits);
    if (end == std::string::npos) end = text[fits] == ' ' ? fits + 1 : NextBreak(text, fits);
    lines->push_back(WithoutTrailingBlanks(text.substr(start, end - start)));
    start = end;
  } while (start < text.size());
}

}  // namespace

std::vector<std::string> WrapText(const std::string& cp932, int width, Font f) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t end = cp932.find_first_of("\r\n", start);
    WrapParagraph(cp932.substr(start, end == std::string::npos ? end : end - start), width, f,
                  &lines);
    if (end == std::string::npos) return lines;
    start = end + (cp932.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

int TabbedTextWidth(const std::string& cp932, Font f) {
  int x = 0;
  size_t start = 0;
  for (size_t tab; (tab = cp932.find('\t', start)) != std::string::npos; start = tab + 1)
    x = NextTabStop(x + TextWidth(cp932.substr(start, tab - start), f), f);
  return x + TextWidth(cp932.substr(start), f);
}

}  // namespace layer
