// What the program shows, for the page's tests to read from outside the
// program, as the Wine driver reads a Windows program through the interface
// (window texts, list rows, selections, the focus, the open boxes): one
// JSON text of every live window. Nothing here changes the program.
// CP932 bytes are written as \u00XX escapes, one per byte, so the page sees
// each text's bytes exactly.
#include "program.h"

#include <emscripten.h>

#include <string>

namespace layer {
namespace {

void Bytes(std::string* out, const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  *out += '"';
  for (unsigned char c : bytes) {
    if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      *out += "\\u00";
      *out += kHex[c >> 4];
      *out += kHex[c & 15];
    } else {
      *out += static_cast<char>(c);
    }
  }
  *out += '"';
}

void Number(std::string* out, const char* name, long value) {
  *out += '"';
  *out += name;
  *out += "\":";
  *out += std::to_string(value);
  *out += ',';
}

long HandleNumber(HWND h) { return static_cast<long>(reinterpret_cast<uintptr_t>(h)); }

void WindowRecord(std::string* out, const Window& w) {
  *out += '{';
  Number(out, "handle", HandleNumber(w.handle));
  Number(out, "id", w.id);
  Number(out, "parent", HandleNumber(w.parent));
  Number(out, "owner", HandleNumber(w.owner));
  Number(out, "top", HandleNumber(TopOf(const_cast<Window&>(w)).handle));
  POINT origin = ClientOriginOnSurface(w);
  RECT client = ClientRectOf(w);
  Number(out, "x", origin.x);
  Number(out, "y", origin.y);
  Number(out, "width", client.right);
  Number(out, "height", client.bottom);
  Number(out, "shown", IsShown(w) ? 1 : 0);
  Number(out, "enabled", TakesInput(w) ? 1 : 0);
  Number(out, "caret", w.list.caret);
  Number(out, "topRow", w.list.top);
  Number(out, "rowHeight", kListRowHeight);
  *out += "\"className\":";
  Bytes(out, w.cls ? w.cls->name : std::string());
  *out += ",\"text\":";
  Bytes(out, w.text);
  *out += ",\"rows\":[";
  for (size_t i = 0; i < w.list.rows.size(); i++) {
    if (i) *out += ',';
    Bytes(out, w.list.rows[i]);
  }
  *out += "],\"selected\":[";
  for (size_t i = 0; i < w.list.selected.size(); i++) {
    if (i) *out += ',';
    *out += w.list.selected[i] ? '1' : '0';
  }
  *out += "]}";
}

}  // namespace
}  // namespace layer

extern "C" EMSCRIPTEN_KEEPALIVE const char* vantorel_report() {
  using namespace layer;
  static std::string out;
  out = "{\"windows\":[";
  bool first = true;
  for (const auto& entry : TheProgram().windows) {
    if (!first) out += ',';
    first = false;
    WindowRecord(&out, *entry.second);
  }
  out += "],\"boxes\":[";
  first = true;
  for (const OpenBox& b : OpenBoxes()) {
    if (!first) out += ',';
    first = false;
    out += '{';
    Number(&out, "box", HandleNumber(b.box));
    Number(&out, "owner", HandleNumber(b.owner));
    out += "\"title\":";
    Bytes(&out, b.title);
    out += ",\"text\":";
    Bytes(&out, b.text);
    out += '}';
  }
  out += "],";
  Number(&out, "focus", HandleNumber(FocusWindow()));
  Number(&out, "active", HandleNumber(ActiveWindow()));
  out.back() = '}';  // in place of the last field's comma
  return out.c_str();
}
