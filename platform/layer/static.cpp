// The "STATIC" control with SS_LEFT: its text left-aligned from the top-left
// corner in lines of the system font's height, line ends breaking the
// line, TABs expanded and long lines wrapped to the control's width, on the
// dialog face colour Windows gives a static control; "&" prefixes hidden and
// their characters underlined (prefix.cpp), as without SS_NOPREFIX.
#include "windowmodel.h"

namespace layer {

ShownText StaticTextShown(const Window& w) {
  ShownText shown;
  shown.text = WithoutPrefixes(w.text).text;
  shown.lines = WrapText(shown.text, ClientRectOf(w).right);
  return shown;
}

LRESULT CALLBACK StaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_SETTEXT:
      DefWindowProcA(hwnd, msg, wParam, lParam);
      InvalidateAll(*w);
      return TRUE;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      PaintTarget t = TargetOf(*w);
      RECT client = ClientRectOf(*w);
      FillClient(t, client, SystemColor(kColorButtonFace));
      const PrefixedText shown = WithoutPrefixes(w->text);
      int y = 0;
      size_t lineStart = 0;
      for (const std::string& line : WrapText(shown.text, client.right)) {
        // The lines follow each other in the text, only blanks and line ends
        // between them.
        lineStart = shown.text.find(line, lineStart);
        TabbedTextClient(t, 0, y, line, SystemColor(kColorWindowText));
        UnderlineMarked(t, 0, y, line, lineStart, shown.marked, SystemColor(kColorWindowText));
        lineStart += line.size();
        y += TextLineHeight();
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace layer
