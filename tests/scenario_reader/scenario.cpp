// The scenario table reader: one pass over the lines, a scenario at a time.
#include "scenario.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>

namespace scenario {
namespace {

// Parse accepts a command only if it stands in one of these tables or is handled by name in its
// own branches, so a new step needs an entry here as well as code in the drivers.
const char* const kActions[] = {"next",    "ok",       "end",        "toggle",
                                "toggle-row", "close", "minimize-restore", "dismiss",
                                "key",     "click",    "dblclick",   "dblclick-row",
                                "wheel",   "signal",   "repaint",    "drag-row",
                                "hover",   "unmap-map"};
const char* const kChecks[] = {"caption",   "static",     "rows",        "rows-exact", "marks",
                               "marks-key", "selected",   "box",         "nobox",      "list-height",
                               "mark-height", "picture",  "nopicture",   "exit",       "focus",
                               "caret",     "top",        "selected-rows", "shot"};

// Windows' virtual-key codes of the named keys.
struct NamedKey {
  // Names are compared exactly, so they must be written in lower case in a table.
  const char* name;
  int vk;
};
const NamedKey kKeyNames[] = {
    {"backspace", 0x08}, {"tab", 0x09},    {"enter", 0x0D},    {"escape", 0x1B},
    {"space", 0x20},     {"pageup", 0x21}, {"pagedown", 0x22}, {"end", 0x23},
    {"home", 0x24},      {"left", 0x25},   {"up", 0x26},       {"right", 0x27},
    {"down", 0x28},      {"delete", 0x2E},
};
// Here `vk` holds a modifier bit rather than a key code, so that ParseKey can OR the entries
// together.
const NamedKey kModifierNames[] = {{"shift", kShift}, {"ctrl", kControl}, {"alt", kAlt}};

// The index in this table is the window id that WindowId returns, so the order must not change.
const char* const kWindowNames[] = {"main", "list", "static", "mark", "ok", "next", "end"};

// A key name alone: a letter, a digit, F1 to F12 or one of kKeyNames.
int KeyOf(const std::string& name) {
  // Windows' codes for letters and digits equal their upper-case ASCII codes: "a" gives 0x41, "7"
  // gives 0x37.
  if (name.size() == 1 && isalnum(static_cast<unsigned char>(name[0])))
    return toupper(static_cast<unsigned char>(name[0]));
  if (name.size() >= 2 && name[0] == 'f' && isdigit(static_cast<unsigned char>(name[1]))) {
    int n = atoi(name.c_str() + 1);
    // atoi stops at the first non-digit and skips leading zeros, so the name is built again and
    // compared: "f1x" and "f01" both read as 1 but are not "f1". F4 gives 0x70 + 3 = 0x73.
    if (n >= 1 && n <= 12 && name == "f" + std::to_string(n)) return 0x70 + n - 1;
  }
  for (const NamedKey& k : kKeyNames)
    if (name == k.name) return k.vk;
  return 0;
}
const char* const kChanges[] = {"rewrite"};
// Parse refuses these in a scenario not marked linux-only. "signal" is also in kActions, so it is
// an action with that restriction; the others become known commands through this table alone.
const char* const kLinuxOnly[] = {"sounds", "gdi", "file-closed", "seed", "log-rows", "signal"};

// N is deduced from the array, so a table can grow without a count to keep in step.
template <size_t N>
bool In(const char* const (&names)[N], const std::string& s) {
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// One-choice text questions "#n,1,1", numbered 1 to count.
std::string GeneratedQuestions(int count) {
  // A count of 2 gives "#1,1,1\nQ1\nA1\n#2,1,1\nQ2\nA2\n"; zero or less gives an empty text. Three
  // ten-digit numbers and the fixed characters take 40 bytes, which fits the buffer.
  std::string out;
  char buf[64];
  for (int n = 1; n <= count; n++) {
    snprintf(buf, sizeof buf, "#%d,1,1\nQ%d\nA%d\n", n, n, n);
    out += buf;
  }
  return out;
}

// Where the reading stands, for error messages.
struct Position {
  std::string source;
  std::string* error;
  int line = 0;

  // Returns false so that the parser can report and leave in one statement, `return p.Fail(...)`.
  bool Fail(const std::string& message) {
    *error = source + ":" + std::to_string(line) + ": " + message;
    return false;
  }
};

}  // namespace

// Plain text gathers in `run` and is converted as a whole, so a multi-byte character never reaches
// conv in halves. A \xHH byte goes straight to `out`: a\x81b becomes conv("a"), the byte 0x81,
// conv("b").
std::string Decode(const std::string& arg, ToCp932 conv) {
  std::string out, run;
  auto flush = [&] {
    if (!run.empty()) out += conv(run);
    run.clear();
  };
  for (size_t i = 0; i < arg.size(); i++) {
    char c = arg[i];
    // A backslash at the very end has nothing to escape and stands for itself.
    if (c != '\\' || i + 1 >= arg.size()) {
      run += c;
      continue;
    }
    char e = arg[++i];
    if (e == 'n') run += '\n';
    else if (e == 'r') run += '\r';
    else if (e == 't') run += '\t';
    else if (e == '\\') run += '\\';
    else if (e == 'x' && i + 2 < arg.size() && HexDigit(arg[i + 1]) >= 0 &&
             HexDigit(arg[i + 2]) >= 0) {
      // The text before the byte must be written first, or the byte would overtake it.
      flush();
      out += (char)(HexDigit(arg[i + 1]) * 16 + HexDigit(arg[i + 2]));
      i += 2;
    } else {
      // An unknown or incomplete escape, such as \q or \x4, stays as written, backslash included.
      run += '\\';
      run += e;
    }
  }
  flush();
  return out;
}

std::vector<std::string> DecodeList(const std::string& arg, ToCp932 conv) {
  std::vector<std::string> parts;
  // Without this test the loop would return one empty part for a blank argument. Empty parts
  // between bars are kept: "a||b" has three.
  if (Trim(arg).empty()) return parts;
  size_t start = 0;
  for (;;) {
    size_t bar = arg.find('|', start);
    // Trimming comes before decoding, so blanks written as \x20 at the ends survive; likewise \x7C
    // gives a bar that does not split. For the last part `bar` is npos, and substr cuts the huge
    // count to what is left.
    parts.push_back(Decode(Trim(arg.substr(start, bar - start)), conv));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return parts;
}

bool SplitBox(const std::string& arg, ToCp932 conv, std::string* title, std::string* text) {
  // The first " | " separates, so the text may contain another one but the title must write its
  // bar as \x7C. On failure the outputs stay untouched.
  size_t bar = arg.find(" | ");
  if (bar == std::string::npos) return false;
  *title = Decode(Trim(arg.substr(0, bar)), conv);
  *text = Decode(Trim(arg.substr(bar + 3)), conv);
  return true;
}

bool ParseKey(const std::string& arg, int* vk, unsigned* modifiers) {
  *modifiers = 0;
  std::string rest = arg;
  // Takes one modifier off the front per turn: "shift+alt+f4" sets 1, then 4, together 5, and
  // leaves "f4" for KeyOf. A plus at the very end is not taken as a separator, so it stays in
  // `rest` and KeyOf turns it down.
  for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();
       rest = rest.substr(plus + 1)) {
    std::string m = rest.substr(0, plus);
    const NamedKey* found = nullptr;
    for (const NamedKey& k : kModifierNames)
      if (m == k.name) found = &k;
    if (!found) return false;
    *modifiers |= static_cast<unsigned>(found->vk);
  }
  *vk = KeyOf(rest);
  return *vk != 0;
}

bool ParseDrag(const std::string& arg, int* from, int* to) {
  char end;
  // The final %c catches anything but blanks after the second number: "1 4" converts two items, "1
  // 4 x" three, and "1" only one.
  return sscanf(arg.c_str(), "%d %d %c", from, to, &end) == 2;
}

int WindowId(const std::string& name) {
  for (size_t i = 0; i < sizeof kWindowNames / sizeof kWindowNames[0]; i++)
    if (name == kWindowNames[i]) return static_cast<int>(i);
  return -1;
}

std::string WindowName(int id) {
  if (id >= 0 && id < static_cast<int>(sizeof kWindowNames / sizeof kWindowNames[0]))
    return kWindowNames[id];
  return "?";
}

namespace {

// The arguments the input steps and their checks take, told at parse time.
std::string ArgumentError(const std::string& command, const std::string& arg) {
  // The parsed values are dropped, since a Step keeps only the text of its argument; this is
  // purely a check, and an empty result means no objection.
  int vk;
  unsigned modifiers;
  if (command == "key" && !ParseKey(arg, &vk, &modifiers))
    return "'" + arg + "' is not a key: a letter, a digit, f1-f12 or a named key, after any of "
           "shift+, ctrl+, alt+";
  if ((command == "click" || command == "dblclick") && WindowId(arg) < 0)
    return "'" + arg + "' is not a window: main, list, static, mark, ok, next, end";
  if (command == "hover" && WindowId(arg) < 0 && arg != "outside")
    return "'" + arg + "' is not a window: main, list, static, mark, ok, next, end, outside";
  if (command == "focus" && WindowId(arg) < 0 && arg != "box" && arg != "none")
    return "'" + arg + "' is not a window: main, list, static, mark, ok, next, end, box, none";
  if (command == "signal" && arg != "INT" && arg != "TERM")
    return "write the signal step as 'signal INT' or 'signal TERM'";
  int from, to;
  if (command == "drag-row" && !ParseDrag(arg, &from, &to))
    return "write the drag step as 'drag-row FROM TO' (two row numbers)";
  // Parse has trimmed the argument, so a blank after the direction means that something follows
  // it; a bare "wheel up" is refused.
  if (command == "wheel" && arg.rfind("up ", 0) != 0 && arg.rfind("down ", 0) != 0)
    return "write the wheel step as 'wheel up N' or 'wheel down N'";
  return "";
}

}  // namespace

bool IsAction(const std::string& c) { return In(kActions, c); }
bool IsLinuxOnlyCheck(const std::string& c) { return In(kLinuxOnly, c); }
bool IsChange(const std::string& c) { return In(kChanges, c); }
bool IsKnownCommand(const std::string& c) {
  return IsAction(c) || IsChange(c) || In(kChecks, c) || In(kLinuxOnly, c);
}

// `done` counts the bytes in memory, `offset` the position in the file, which runs ahead by the
// holes passed. Seven bytes with a hole of 100 at 3 give {0, 0, 3} and {103, 3, 4}. The holes must
// be in ascending order, as Parse appends them, because `end - done` is unsigned.
std::vector<Piece> Pieces(const FileImage& image) {
  std::vector<Piece> pieces;
  unsigned long long offset = 0;
  size_t done = 0;
  auto put = [&](size_t end) {
    if (end > done) pieces.push_back(Piece{offset, done, end - done});
    offset += end - done;
    done = end;
  };
  for (const Hole& h : image.holes) {
    put(h.at);
    offset += h.size;
  }
  put(image.bytes.size());
  return pieces;
}

std::string Escape(const std::string& bytes) {
  std::string out;
  char buf[8];
  // Reading the bytes as unsigned matters: as signed chars, those from 0x80 up could be negative
  // and be printed with too many digits.
  for (unsigned char c : bytes) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20 || c >= 0x7F) {
      snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else out += (char)c;
  }
  return out;
}

std::string ShowCp932(const std::string& bytes, ToUtf8 conv) {
  std::string utf8;
  if (!conv(bytes, &utf8)) return Escape(bytes);
  std::string out;
  for (char c : utf8) {
    // The bytes of a multi-byte UTF-8 character are all 0x80 or above, so this test passes them
    // through and the character stays whole.
    if ((unsigned char)c < 0x20 || c == 0x7F) out += Escape(std::string(1, c));
    else out += c;
  }
  return out;
}

// Works in two states: while `file` is set, lines belong to a file block; otherwise each is a
// command. Scenarios are appended to *out, and those read before an error stay there, the
// unfinished one included.
bool Parse(const std::string& text, const std::string& source, ToCp932 conv,
           std::vector<Scenario>* out, std::string* error) {
  Position p{source, error};
  std::istringstream in(text);
  std::string raw;
  // Points into *out, so it holds only until the next push_back; the "scenario" branch sets it
  // anew right after that.
  Scenario* current = nullptr;
  FileImage* file = nullptr;  // the file block being read: the scenario's or a rewrite's
  bool crlf = false, noeol = false;

  while (std::getline(in, raw)) {
    p.line++;
    // Lets a table saved with Windows line ends read the same as one without.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Must come before the comment and blank-line test below: inside a block an empty line or one
    // starting with ';' is content.
    if (file) {
      // The block's own words are recognized at any indentation, so a content line reading
      // "endfile" has to hide behind an escape, such as \x65ndfile.
      std::string t = Trim(raw);
      if (t == "endfile") {
        if (noeol && !file->bytes.empty()) {
          file->bytes.pop_back();
          if (crlf) file->bytes.pop_back();
        }
        file = nullptr;
      } else if (t.rfind("generate ", 0) == 0) {
        file->bytes += GeneratedQuestions(atoi(t.c_str() + 9));
      } else if (t.rfind("hole ", 0) == 0) {
        // strtoull gives 0 when no number can be read, so this refuses a malformed size along with
        // a real zero.
        unsigned long long size = strtoull(t.c_str() + 5, nullptr, 10);
        if (size == 0) return p.Fail("write the hole as 'hole N', N zero bytes");
        // The position is taken before the line end is added, which puts that line end after the
        // zeros.
        file->holes.push_back(Hole{file->bytes.size(), size});
        file->bytes += crlf ? "\r\n" : "\n";
      } else {
        // Exactly two blanks of indentation are removed and the rest kept, trailing blanks too:
        // four blanks before a word leave two. A line without that indentation is trimmed at both
        // ends.
        std::string body = raw.rfind("  ", 0) == 0 ? raw.substr(2) : Trim(raw);
        file->bytes += Decode(body, conv) + (crlf ? "\r\n" : "\n");
      }
      continue;
    }
    std::string t = Trim(raw);
    if (t.empty() || t[0] == ';') continue;
    size_t sp = t.find_first_of(" \t");
    std::string command = t.substr(0, sp);
    std::string arg = sp == std::string::npos ? "" : Trim(t.substr(sp));

    if (command == "scenario") {
      out->push_back(Scenario{});
      current = &out->back();
      current->source = source;
      current->line = p.line;
      current->name = arg;
      continue;
    }
    if (!current) return p.Fail("a step before the first 'scenario' line");
    if (command == "linux-only") {
      if (arg.empty()) return p.Fail("linux-only needs a reason");
      // Has to stand above the Linux-only steps in the scenario, as they are checked against it
      // when their line is read.
      current->linuxOnly = arg;
    } else if (command == "file" || command == "rewrite") {
      if (command == "file") {
        current->hasFile = true;
        // A second "file" block in a scenario replaces the first instead of adding to it.
        current->file = FileImage{};
        file = &current->file;
      } else {
        if (!current->hasFile) return p.Fail("rewrite needs a question file to rewrite");
        current->steps.push_back(Step{p.line, command, arg, FileImage{}});
        // This pointer into `steps` stays valid because no step is added until "endfile" clears
        // it.
        file = &current->steps.back().file;
      }
      crlf = arg.find("crlf") != std::string::npos;
      noeol = arg.find("noeol") != std::string::npos;
    } else if (command == "nofile") {
      current->hasFile = false;
    } else if (command == "special") {
      if (!In(kSpecialFiles, arg)) return p.Fail("special needs directory, fifo, fifo-writer or dev-zero");
      current->hasFile = false;
      current->special = arg;
    } else if (IsKnownCommand(command)) {
      if (IsLinuxOnlyCheck(command) && current->linuxOnly.empty())
        return p.Fail("'" + command + "' can only be seen on Linux: mark the scenario linux-only");
      std::string why = ArgumentError(command, arg);
      if (!why.empty()) return p.Fail(why);
      current->steps.push_back(Step{p.line, command, arg});
    } else {
      return p.Fail("unknown step '" + command + "'");
    }
  }
  if (file) return p.Fail("file without endfile");
  return true;
}

bool LoadFolder(const std::string& folder, ToCp932 conv, std::vector<Scenario>* out,
                std::string* error) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string n = e->d_name;
      // The length test also leaves out a file named just ".scn".
      if (n.size() > 4 && n.compare(n.size() - 4, 4, ".scn") == 0) names.push_back(n);
    }
    closedir(dir);
  } else {
    *error = "cannot open " + folder;
    return false;
  }
  // readdir promises no order; sorting makes the scenarios come in the same order on each machine.
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    std::ifstream f(folder + "/" + n, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    // Stops at the first file with an error; the message names the file without its folder.
    if (!Parse(text.str(), n, conv, out, error)) return false;
  }
  return true;
}

}  // namespace scenario
