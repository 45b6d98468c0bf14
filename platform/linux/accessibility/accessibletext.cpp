// ATK's text interface on the question box's kind of control (static text)
// and on a message box's text, so that a screen reader reads them by line,
// word and character as they are laid out on screen: the lines are the
// control's own wrapped lines, and every character has its place.
//
// Offsets count characters; a CP932 character (one or two bytes, or a byte
// that is none, which the bus gets as U+FFFD) is one.
#include "accessible.h"

#include <algorithm>
#include <vector>

namespace layer::accessible {
namespace {

// The text as laid out: each character's first byte, each line's first
// character (and the character count after the last line).
struct Layout {
  Window* window = nullptr;
  ShownText shown;
  std::vector<size_t> charByte;   // one per character, then the text's length
  std::vector<int> lineStart;     // one per line, then the character count
  int Count() const { return static_cast<int>(charByte.size()) - 1; }
};

bool LayOut(AtkText* text, Layout* layout) {
  AtkObject* object = ATK_OBJECT(text);
  Window* w = Find(WindowOf(object));
  if (!w || IsDefunct(object)) return false;
  if (KindOf(object) == Kind::kBoxText) {
    if (!BoxTextShown(w->handle, &layout->shown)) return false;
  } else {
    layout->shown = StaticTextShown(*w);
  }
  layout->window = w;
  const std::string& s = layout->shown.text;
  for (size_t at = 0; at < s.size(); at += Cp932CharBytes(s, at)) layout->charByte.push_back(at);
  layout->charByte.push_back(s.size());
  // The lines are pieces of the text in order, only blanks and line ends
  // between them; those belong to the line before.
  size_t from = 0;
  for (const std::string& line : layout->shown.lines) {
    size_t at = from;
    if (!line.empty()) {
      at = s.find(line, from);
    } else if (!layout->lineStart.empty()) {
      // An empty line starts after the line end that closed the line before.
      if (s.compare(from, 2, "\r\n") == 0) at += 2;
      else if (from < s.size() && (s[from] == '\n' || s[from] == '\r')) at += 1;
    }
    if (at == std::string::npos) break;
    if (layout->lineStart.empty()) at = 0;
    auto c = std::lower_bound(layout->charByte.begin(), layout->charByte.end(), at);
    layout->lineStart.push_back(static_cast<int>(c - layout->charByte.begin()));
    from = at + line.size();
  }
  if (layout->lineStart.empty()) layout->lineStart.push_back(0);
  layout->lineStart.push_back(layout->Count());
  return true;
}

std::string Cp932Of(const Layout& l, int start, int end) {
  start = std::clamp(start, 0, l.Count());
  end = std::clamp(end, start, l.Count());
  return l.shown.text.substr(l.charByte[start], l.charByte[end] - l.charByte[start]);
}

gchar* Utf8Of(const Layout& l, int start, int end) {
  return g_strdup(Cp932ToUtf8(Cp932Of(l, start, end)).c_str());
}

int LineOf(const Layout& l, int offset) {
  int line = 0;
  while (line + 2 < static_cast<int>(l.lineStart.size()) && l.lineStart[line + 1] <= offset) line++;
  return line;
}

bool IsBlank(const Layout& l, int i) {
  std::string c = Cp932Of(l, i, i + 1);
  return c == " " || c == "\t" || c == "\r" || c == "\n" || c == "\x81\x40";  // 0x8140: full-width blank
}

bool IsLineEnd(const Layout& l, int i) {
  std::string c = Cp932Of(l, i, i + 1);
  return c == "\r" || c == "\n";
}

// The piece of the given granularity around `offset`: a word runs to the
// blanks after it, a paragraph (also a sentence: the texts have no marks
// that a reader could trust to end one) to its line end.
void PieceAt(const Layout& l, int offset, AtkTextGranularity granularity, int* start, int* end) {
  const int n = l.Count();
  offset = std::clamp(offset, 0, n);
  switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
      *start = offset;
      *end = std::min(offset + 1, n);
      return;
    case ATK_TEXT_GRANULARITY_LINE: {
      int line = LineOf(l, offset);
      *start = l.lineStart[line];
      *end = l.lineStart[line + 1];
      return;
    }
    case ATK_TEXT_GRANULARITY_WORD: {
      int s = offset;  // back to where a word starts: a blank before, none at
      while (s > 0 && !(IsBlank(l, s - 1) && !IsBlank(l, s))) s--;
      int e = offset;  // on to where the next one starts
      while (e < n && !IsBlank(l, e)) e++;
      while (e < n && IsBlank(l, e)) e++;
      *start = s;
      *end = e;
      return;
    }
    case ATK_TEXT_GRANULARITY_SENTENCE:
    case ATK_TEXT_GRANULARITY_PARAGRAPH: {
      int s = offset;
      while (s > 0 && !IsLineEnd(l, s - 1)) s--;
      int e = offset;
      while (e < n && !IsLineEnd(l, e)) e++;
      if (e < n) e++;
      *start = s;
      *end = e;
      return;
    }
  }
  *start = *end = offset;
}

AtkTextGranularity GranularityOf(AtkTextBoundary boundary) {
  switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR: return ATK_TEXT_GRANULARITY_CHAR;
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END: return ATK_TEXT_GRANULARITY_WORD;
    case ATK_TEXT_BOUNDARY_SENTENCE_START:
    case ATK_TEXT_BOUNDARY_SENTENCE_END: return ATK_TEXT_GRANULARITY_SENTENCE;
    case ATK_TEXT_BOUNDARY_LINE_START:
    case ATK_TEXT_BOUNDARY_LINE_END: return ATK_TEXT_GRANULARITY_LINE;
  }
  return ATK_TEXT_GRANULARITY_CHAR;
}

// -- the interface ------------------------------------------------------------

gchar* GetText(AtkText* text, gint start, gint end) {
  Layout l;
  if (!LayOut(text, &l)) return g_strdup("");
  return Utf8Of(l, start, end < 0 ? l.Count() : end);
}

gint CharacterCount(AtkText* text) {
  Layout l;
  return LayOut(text, &l) ? l.Count() : 0;
}

gunichar CharacterAt(AtkText* text, gint offset) {
  Layout l;
  if (!LayOut(text, &l) || offset < 0 || offset >= l.Count()) return 0;
  gchar* c = Utf8Of(l, offset, offset + 1);
  gunichar u = g_utf8_get_char(c);
  g_free(c);
  return u;
}

// The text is read, never edited: the reading starts at its beginning.
gint CaretOffset(AtkText*) { return 0; }

gchar* StringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                gint* end) {
  Layout l;
  if (!LayOut(text, &l)) {
    *start = *end = 0;
    return g_strdup("");
  }
  PieceAt(l, offset, granularity, start, end);
  return Utf8Of(l, *start, *end);
}

gchar* TextAt(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
  return StringAt(text, offset, GranularityOf(boundary), start, end);
}

// The character's box in the window's client area.
RECT CharacterBox(const Layout& l, int offset) {
  const int line = LineOf(l, offset);
  const int first = l.lineStart[line];
  const int height = TextLineHeight(l.shown.font);
  const int x = l.shown.origin.x + TabbedTextWidth(Cp932Of(l, first, offset), l.shown.font);
  const int width = TabbedTextWidth(Cp932Of(l, offset, offset + 1), l.shown.font);
  const int y = l.shown.origin.y + line * height;
  return RECT{x, y, x + width, y + height};
}

AtkRectangle Relative(AtkObject* object, AtkRectangle r, AtkCoordType coords) {
  if (coords == ATK_XY_SCREEN) return r;
  AtkObject* to = coords == ATK_XY_WINDOW ? TopObjectOf(object) : atk_object_get_parent(object);
  if (to && KindOf(to) != Kind::kApplication) {
    gint x, y, w, h;
    atk_component_get_extents(ATK_COMPONENT(to), &x, &y, &w, &h, ATK_XY_SCREEN);
    r.x -= x;
    r.y -= y;
  }
  return r;
}

void CharacterExtents(AtkText* text, gint offset, gint* x, gint* y, gint* width, gint* height,
                      AtkCoordType coords) {
  *x = *y = *width = *height = 0;
  Layout l;
  if (!LayOut(text, &l) || offset < 0 || offset >= l.Count()) return;
  AtkRectangle r = Relative(ATK_OBJECT(text), ScreenRect(*l.window, CharacterBox(l, offset)), coords);
  *x = r.x;
  *y = r.y;
  *width = r.width;
  *height = r.height;
}

void RangeExtents(AtkText* text, gint start, gint end, AtkCoordType coords,
                  AtkTextRectangle* rect) {
  *rect = AtkTextRectangle{0, 0, 0, 0};
  Layout l;
  if (!LayOut(text, &l)) return;
  start = std::clamp(start, 0, l.Count());
  end = std::clamp(end < 0 ? l.Count() : end, start, l.Count());
  if (start == end) return;
  RECT box = CharacterBox(l, start);
  for (int i = start + 1; i < end; i++) {
    RECT c = CharacterBox(l, i);
    box = RECT{std::min(box.left, c.left), std::min(box.top, c.top), std::max(box.right, c.right),
               std::max(box.bottom, c.bottom)};
  }
  AtkRectangle r = Relative(ATK_OBJECT(text), ScreenRect(*l.window, box), coords);
  *rect = AtkTextRectangle{r.x, r.y, r.width, r.height};
}

gint OffsetAtPoint(AtkText* text, gint x, gint y, AtkCoordType coords) {
  Layout l;
  if (!LayOut(text, &l)) return -1;
  for (int i = 0; i < l.Count(); i++) {
    AtkRectangle r = Relative(ATK_OBJECT(text), ScreenRect(*l.window, CharacterBox(l, i)), coords);
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return i;
  }
  return -1;
}

gint SelectionCount(AtkText*) { return 0; }

}  // namespace

void TextInit(AtkTextIface* iface) {
  iface->get_text = GetText;
  iface->get_character_count = CharacterCount;
  iface->get_character_at_offset = CharacterAt;
  iface->get_caret_offset = CaretOffset;
  iface->get_text_at_offset = TextAt;
  iface->get_string_at_offset = StringAt;
  iface->get_character_extents = CharacterExtents;
  iface->get_range_extents = RangeExtents;
  iface->get_offset_at_point = OffsetAtPoint;
  iface->get_n_selections = SelectionCount;
}

}  // namespace layer::accessible
