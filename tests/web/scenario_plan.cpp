// The scenario tables for the browser's driver (tests/web/scenarios.js):
// reads the .scn files of a folder with the same reader as the Linux and Wine
// drivers and writes them as JSON, every text already decoded to its CP932
// bytes (as hex), keys as virtual keys, drags as their two rows, question
// files as their bytes and holes, each step marked as an action or not and as
// Linux-only or not, so the driver in the page parses nothing itself and
// keeps no table of its own. Usage: scenario_plan SCENARIO_FOLDER > plan.json
#include "question/layout.h"
#include "tests/scenario_reader/scenario.h"
#include "tools/cp932/cp932.h"

#include <cstdio>
#include <string>

namespace {

std::string ToCp932(const std::string& utf8) { return cp932::FromUtf8(utf8); }

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out = "\"";
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out + "\"";
}

// Names, commands and raw arguments are ASCII or UTF-8 text: only quotes,
// backslashes and control bytes need escaping.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') out += '\\', out += static_cast<char>(c);
    else if (c < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Bool(bool b) { return b ? "true" : "false"; }

std::string HexList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); i++) out += (i ? "," : "") + Hex(items[i]);
  return out + "]";
}

// A question file's bytes with the holes of zero bytes between them.
std::string FileJson(const scenario::FileImage& file) {
  std::string out = "{\"bytes\":" + Hex(file.bytes) + ",\"holes\":[";
  for (size_t i = 0; i < file.holes.size(); i++)
    out += std::string(i ? "," : "") + "{\"at\":" + std::to_string(file.holes[i].at) +
           ",\"size\":" + std::to_string(file.holes[i].size) + "}";
  return out + "]}";
}

std::string StepJson(const scenario::Step& step) {
  std::string out = "{\"line\":" + std::to_string(step.line) + ",\"command\":" +
                    Quoted(step.command) + ",\"arg\":" + Quoted(step.arg) +
                    ",\"text\":" + Hex(scenario::Decode(step.arg, ToCp932)) +
                    ",\"list\":" + HexList(scenario::DecodeList(step.arg, ToCp932)) +
                    ",\"action\":" +
                    Bool(scenario::IsAction(step.command) || scenario::IsChange(step.command)) +
                    ",\"linuxOnly\":" + Bool(scenario::IsLinuxOnlyCheck(step.command));
  std::string title, text;
  if (step.command == "box" && scenario::SplitBox(step.arg, ToCp932, &title, &text))
    out += ",\"title\":" + Hex(title) + ",\"boxText\":" + Hex(text);
  int vk;
  unsigned modifiers;
  if (step.command == "key" && scenario::ParseKey(step.arg, &vk, &modifiers))
    out += ",\"vk\":" + std::to_string(vk) + ",\"shift\":" + Bool(modifiers & scenario::kShift) +
           ",\"control\":" + Bool(modifiers & scenario::kControl) +
           ",\"alt\":" + Bool(modifiers & scenario::kAlt);
  int from, to;
  if (step.command == "drag-row" && scenario::ParseDrag(step.arg, &from, &to))
    out += ",\"from\":" + std::to_string(from) + ",\"to\":" + std::to_string(to);
  if (scenario::IsChange(step.command)) out += ",\"file\":" + FileJson(step.file);
  int window = scenario::WindowId(step.arg);
  if (window >= 0) out += ",\"window\":" + std::to_string(window);
  return out + "}";
}

std::string ScenarioJson(const scenario::Scenario& s) {
  std::string out = "{\"source\":" + Quoted(s.source) + ",\"line\":" + std::to_string(s.line) +
                    ",\"name\":" + Quoted(s.name) + ",\"linuxOnly\":" + Quoted(s.linuxOnly) +
                    ",\"hasFile\":" + Bool(s.hasFile) +
                    ",\"file\":" + FileJson(s.file) +
                    ",\"special\":" + Quoted(s.special) +
                    ",\"steps\":[";
  for (size_t i = 0; i < s.steps.size(); i++) out += (i ? "," : "") + StepJson(s.steps[i]);
  return out + "]}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCENARIO_FOLDER\n", argv[0]);
    return 2;
  }
  std::vector<scenario::Scenario> all;
  std::string error;
  if (!scenario::LoadFolder(argv[1], ToCp932, &all, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // The windows' names by their ids: the controls the driver presses and
  // the answer to the focus check.
  std::string windows;
  for (int id = 0; id <= ID_END; id++)
    windows += (id ? "," : "") + Quoted(scenario::WindowName(id));
  std::printf("{\"blankX\":%d,\"blankY\":%d,\"windows\":[%s],\"scenarios\":[\n", scenario::kBlankX,
              scenario::kBlankY, windows.c_str());
  for (size_t i = 0; i < all.size(); i++)
    std::printf("%s%s\n", ScenarioJson(all[i]).c_str(), i + 1 < all.size() ? "," : "");
  std::printf("]}\n");
  return 0;
}
