// Reading the scenario tables (tests/scenarios/*.scn, format in their
// README): plain C++ shared by the Linux test driver and the Wine driver.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace scenario {

// Converts UTF-8 to CP932; each driver brings its own (iconv, or the
// Windows code-page functions).
using ToCp932 = std::string (*)(const std::string& utf8);

// A run of zero bytes that the question file holds without its bytes being
// written (a hole of a sparse file), followed by a line end.
struct Hole {
  size_t at = 0;                // where it stands in the file's written bytes
  unsigned long long size = 0;  // zero bytes, the line end not counted
};

// A question file: its bytes, with the holes standing between them.
struct FileImage {
  std::string bytes;        // CP932
  std::vector<Hole> holes;  // in the order of `at`
};

// A run of a file image's bytes as the file holds it: `size` bytes from
// bytes[begin], at `offset` in the file (the holes before it counted).
struct Piece {
  unsigned long long offset;
  size_t begin, size;
};
// The image's runs of bytes between its holes, in order, none empty; each
// driver writes them with its own file calls.
std::vector<Piece> Pieces(const FileImage& image);

struct Step {
  Step(int line = 0, std::string command = "", std::string arg = "", FileImage file = {})
      : line(line), command(std::move(command)), arg(std::move(arg)), file(std::move(file)) {}
  int line;             // in the .scn file
  std::string command;  // "next", "caption", ...
  std::string arg;      // the rest of the line, undecoded
  FileImage file;       // "rewrite": what programdata.txt holds from then on
};

struct Scenario {
  std::string source;       // file name, for messages
  int line = 0;             // of the "scenario" line
  std::string name;
  std::string linuxOnly;    // reason, or empty
  bool hasFile = false;
  FileImage file;           // programdata.txt, when hasFile
  std::string special;      // else, if not empty: what programdata.txt is, one of kSpecialFiles
  std::vector<Step> steps;
};

// What programdata.txt may be instead of a file ("special KIND"): a folder, a
// FIFO that no process writes to, a FIFO that the driver holds open for
// writing, and a symbolic link to /dev/zero.
const char* const kSpecialFiles[] = {"directory", "fifo", "fifo-writer", "dev-zero"};

// Parses one .scn file's text. On a syntax error returns false and sets
// *error to "source:line: message".
bool Parse(const std::string& text, const std::string& source, ToCp932 conv,
           std::vector<Scenario>* out, std::string* error);

// Reads and parses every *.scn file of a folder, in name order.
bool LoadFolder(const std::string& folder, ToCp932 conv, std::vector<Scenario>* out,
                std::string* error);

// A text argument to CP932 bytes: escapes \n \r \t \\ \xHH; \xHH bytes go in
// after conversion, so they can make bytes that are not valid UTF-8.
std::string Decode(const std::string& arg, ToCp932 conv);

// Splits on '|' and decodes each part; an empty argument is an empty list.
std::vector<std::string> DecodeList(const std::string& arg, ToCp932 conv);

// "TITLE | TEXT" of the box check.
bool SplitBox(const std::string& arg, ToCp932 conv, std::string* title, std::string* text);

// The key of a "key" step ("space", "alt+f4", "shift+down", "a") as a
// Windows virtual-key code and the modifiers held.
constexpr unsigned kShift = 1, kControl = 2, kAlt = 4;
bool ParseKey(const std::string& arg, int* vk, unsigned* modifiers);

// The two row numbers of a "drag-row" step ("1 4").
bool ParseDrag(const std::string& arg, int* from, int* to);

// The windows the input steps and the focus check name: "main" is 0, the
// controls their ids ("list" 1 to "end" 6); -1 for another name.
int WindowId(const std::string& name);
std::string WindowName(int id);
// Where "click main" clicks: the main window's blank place between NEXT and
// End, in its client area.
constexpr int kBlankX = 672, kBlankY = 350;

// What a check or action needs to know about a command. A change
// ("rewrite") is made by the driver itself, between two actions, while the
// program waits for input.
bool IsKnownCommand(const std::string& command);
bool IsAction(const std::string& command);
bool IsChange(const std::string& command);
bool IsLinuxOnlyCheck(const std::string& command);

// Bytes shown in a failure message: escapes control and non-ASCII bytes.
std::string Escape(const std::string& bytes);

// Converts CP932 to UTF-8; false for bytes that are not CP932. Each driver
// brings its own (iconv, or the Windows code-page functions).
using ToUtf8 = bool (*)(const std::string& cp932, std::string* utf8);

// CP932 bytes as readable UTF-8 in a failure message, the same in both
// drivers: control bytes escaped (\n, \r, \xHH), and a text that is not
// CP932 shown byte by byte with Escape.
std::string ShowCp932(const std::string& bytes, ToUtf8 conv);

}  // namespace scenario
