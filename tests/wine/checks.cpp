// The checks of a scenario that read texts, rows, selections, boxes, sizes
// and the exit code of the running quiz.
#include "tests/wine/steps.h"

#include "tests/scenario_reader/screenshot.h"
#include "tests/wine/codepage.h"
#include "tests/wine/picturecheck.h"
#include "tests/wine/readback.h"
#include "tests/wine/screen.h"

#include <algorithm>
#include <cstdlib>

namespace wine {
namespace {

// Carries out one check step of a scenario against the running program and returns an Outcome
// holding the verdict, what was expected and what was found. Check picks the reader by the step's
// command: window texts, list rows, selection, focus, sizes, pictures or the exit code. Expected
// texts are converted from UTF-8 to CP932 first, so comparisons are made on CP932 bytes, and
// ShowCp932 makes them readable only for the report. Nothing is kept between steps, so each check
// reads the program's state afresh.
const DWORD kExitTimeoutMs = 10000;

using Texts = std::vector<std::string>;

std::string ShowList(const Texts& texts) {
  if (texts.empty()) return "(none)";
  std::string out;
  for (size_t i = 0; i < texts.size(); i++) out += (i ? " | " : "") + ShowCp932(texts[i]);
  return out;
}

Outcome Compare(const std::string& expected, const std::string& actual) {
  Outcome o;
  o.ok = expected == actual;
  o.expected = ShowCp932(expected);
  o.actual = ShowCp932(actual);
  return o;
}

// Takes both lists by value because sorting must not touch the caller's. Duplicates still count in
// any order: a, a, b does not equal a, b, b. The report shows the lists as compared, so sorted
// ones appear sorted.
Outcome CompareLists(Texts expected, Texts actual, bool anyOrder) {
  if (anyOrder) {
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
  }
  Outcome o;
  o.ok = expected == actual;
  o.expected = ShowList(expected);
  o.actual = ShowList(actual);
  return o;
}

Outcome CompareNumbers(long expected, long actual) {
  Outcome o;
  o.ok = expected == actual;
  o.expected = std::to_string(expected);
  o.actual = std::to_string(actual);
  return o;
}

std::string Text(const std::string& arg) { return scenario::Decode(arg, Utf8ToCp932); }
// Text without leading digits gives 0, so an empty argument compares against 0.
long Number(const std::string& arg) { return atol(arg.c_str()); }
Texts Expected(const std::string& arg) { return scenario::DecodeList(arg, Utf8ToCp932); }

HWND Control(const StepContext& c, int id) { return GetDlgItem(c.program->Main(), id); }

Texts SelectedRows(HWND list) {
  Texts rows = Rows(list), selected;
  std::vector<bool> sel = Selection(list);
  // Rows and flags come from two separate reads, so the loop stops at the shorter one instead of
  // indexing past its end.
  for (size_t i = 0; i < rows.size() && i < sel.size(); i++)
    if (sel[i]) selected.push_back(rows[i]);
  return selected;
}

// One mark per choice row, from the texts that are correct.
Texts KeyMarks(const Texts& rows, const Texts& correct) {
  Texts marks;
  for (const std::string& row : rows) {
    // A row counts as correct only when all its bytes match: rows A, B, C with B correct give ×,
    // ○, ×.
    bool right = std::find(correct.begin(), correct.end(), row) != correct.end();
    marks.push_back(Utf8ToCp932(right ? "○" : "×"));
  }
  return marks;
}

Outcome CheckBox(const StepContext& c, const std::string& arg) {
  std::string title, text;
  scenario::SplitBox(arg, Utf8ToCp932, &title, &text);
  Outcome o;
  o.expected = ShowCp932(title) + " | " + ShowCp932(text);
  HWND box = c.program->OpenBox();
  if (!box) {
    o.ok = false;
    o.actual = "no message box";
    return o;
  }
  std::string shownTitle = Caption(box), shownText = ControlText(GetDlgItem(box, kBoxTextId));
  // Matching texts are not enough, the box must also belong to the main window. The note added to
  // the actual text explains a failure where both texts look the same.
  bool owned = GetWindow(box, GW_OWNER) == c.program->Main();
  o.ok = owned && shownTitle == title && shownText == text;
  o.actual = ShowCp932(shownTitle) + " | " + ShowCp932(shownText);
  if (!owned) o.actual += " (not owned by the main window)";
  return o;
}

Outcome CheckNoBox(const StepContext& c) {
  Outcome o;
  o.expected = "no message box";
  HWND box = c.program->OpenBox();
  o.ok = box == NULL;
  o.actual = box ? "a box " + ShowCp932(Caption(box)) + " | " +
                       ShowCp932(ControlText(GetDlgItem(box, kBoxTextId)))
                 : o.expected;
  return o;
}

Outcome CheckExit(const StepContext& c, long expected) {
  DWORD code = 0;
  if (!c.program->WaitExit(kExitTimeoutMs, &code)) {
    Outcome o;
    o.ok = false;
    o.expected = "exit code " + std::to_string(expected);
    o.actual = "still running after " + std::to_string(kExitTimeoutMs) + " ms";
    return o;
  }
  // The cast makes codes with the top bit set negative, as long has 32 bits on Windows: 0xFFFFFFFF
  // equals an expected -1. The plain decimal text is then replaced by ShowExitCode's.
  Outcome o = CompareNumbers(expected, (long)code);
  o.actual = ShowExitCode(code);
  return o;
}

// The focus window of the program's thread, by the names of the focus check.
std::string FocusName(const StepContext& c) {
  GUITHREADINFO info = {};
  // GetGUIThreadInfo fails unless the structure's size is filled in beforehand.
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(c.program->ThreadId(), &info)) return "unknown (GetGUIThreadInfo failed)";
  HWND focus = info.hwndFocus, main = c.program->Main();
  if (!focus) return "none";
  if (focus == main) return "main";
  if (GetParent(focus) == main) return scenario::WindowName(GetDlgCtrlID(focus));
  HWND box = c.program->OpenBox();
  // Focus inside a box is normally on one of its buttons. GA_ROOT climbs through parents but not
  // owners, so from there it ends at the box and not at the main window.
  if (box && (focus == box || GetAncestor(focus, GA_ROOT) == box)) return "box";
  return "another window";
}

// Row numbers count from 0: with the first and third of three rows selected the result is "0|2",
// and with none selected it is empty.
std::string SelectedRowNumbers(HWND list) {
  std::vector<bool> sel = Selection(list);
  std::string out;
  for (size_t i = 0; i < sel.size(); i++)
    if (sel[i]) out += (out.empty() ? "" : "|") + std::to_string(i);
  return out;
}

// The open box's client area while one is open, else the main window's.
Outcome Shoot(const StepContext& c, const std::string& name) {
  // Without a screenshot folder the step passes and does nothing, so the same scenarios run with
  // or without --shots.
  if (c.shotsFolder.empty()) return Outcome();
  HWND box = c.program->OpenBox();
  HWND shown = box ? box : c.program->Main();
  std::string path = c.shotsFolder + "\\" + name + ".bmp";
  // Capturing before painting has finished could save a half-drawn window, so a timeout here fails
  // the step instead.
  if (!c.program->WaitPainted(shown))
    return Outcome{false, "a fully painted window to take a screenshot of", "paint still pending"};
  // The client area's top-left corner in screen coordinates is handed to SavePlace along with the
  // picture's path, once the picture itself is saved.
  POINT origin = {0, 0};
  ClientToScreen(shown, &origin);
  if (SaveClientArea(shown, path) && scenario::SavePlace(path, {(int)origin.x, (int)origin.y}))
    return Outcome();
  return Outcome{false, "a screenshot in " + UnixPath(path), "cannot read or write it"};
}

}  // namespace

Outcome Check(const scenario::Step& step, const StepContext& c) {
  const std::string& cmd = step.command;
  const std::string& arg = step.arg;
  // These four commands stand before the window test below because they must also work when the
  // main window is gone, as it is after an exit.
  if (cmd == "exit") return CheckExit(c, Number(arg));
  if (cmd == "box") return CheckBox(c, arg);
  if (cmd == "nobox") return CheckNoBox(c);
  if (cmd == "shot") return Shoot(c, arg);
  // Everything below reads the main window or its controls. Stopping here reports why the window
  // is missing instead of a misleading mismatch of texts or numbers.
  if (!IsWindow(c.program->Main()))
    return Outcome{false, cmd + " " + arg, c.program->WhyNoWindow()};
  if (cmd == "caption") return Compare(Text(arg), Caption(c.program->Main()));
  if (cmd == "static") return Compare(Text(arg), ControlText(Control(c, ID_STATIC)));
  if (cmd == "rows") return CompareLists(Expected(arg), Rows(Control(c, ID_LIST)), true);
  if (cmd == "rows-exact") return CompareLists(Expected(arg), Rows(Control(c, ID_LIST)), false);
  if (cmd == "marks") return CompareLists(Expected(arg), Rows(Control(c, ID_MARK)), false);
  if (cmd == "marks-key") {
    // The expected marks are built from the rows as currently shown, so the scenario names only
    // the correct texts and need not know the order of the choices. The marks themselves must then
    // match row by row.
    Texts key = KeyMarks(Rows(Control(c, ID_LIST)), Expected(arg));
    return CompareLists(key, Rows(Control(c, ID_MARK)), false);
  }
  if (cmd == "selected") return CompareLists(Expected(arg), SelectedRows(Control(c, ID_LIST)), true);
  if (cmd == "list-height") return CompareNumbers(Number(arg), ClientHeight(Control(c, ID_LIST)));
  if (cmd == "mark-height") return CompareNumbers(Number(arg), ClientHeight(Control(c, ID_MARK)));
  if (cmd == "focus") return Compare(arg, FocusName(c));
  if (cmd == "caret")
    return CompareNumbers(Number(arg), (long)SendBounded(Control(c, ID_LIST), LB_GETCARETINDEX, 0, 0, -1));
  if (cmd == "top")
    return CompareNumbers(Number(arg), (long)SendBounded(Control(c, ID_LIST), LB_GETTOPINDEX, 0, 0, -1));
  if (cmd == "selected-rows") return Compare(arg, SelectedRowNumbers(Control(c, ID_LIST)));
  if (cmd == "picture") return CheckPicture(*c.program, c.pictureFolder, arg);
  if (cmd == "nopicture") return CheckNoPicture(*c.program);
  // An unknown command fails and is named in the report, so a mistyped check cannot pass
  // unnoticed.
  return Outcome{false, "a check that can be seen from outside", "'" + cmd + "'"};
}

}  // namespace wine
