// The Linux scenario driver. How to read: RunScenario forks; the child
// writes the question file, installs Player::OnIdle as the layer's idle hook
// and calls WinMain; every time the program waits for input, OnIdle runs
// checks until it reaches an action, performs it and returns.
#include "tests/quiz/scenario_runner.h"

#include "layer/testdriver.h"
#include "question/layout.h"
#include "tests/scenario_reader/picture.h"
#include "tests/scenario_reader/screenshot.h"
#include "tools/cp932/cp932.h"
#include "window/quiz.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Converts first and then reports on the input, so *utf8 is filled even when the result is false.
// The shape is the one scenario::ShowCp932 takes as its converter.
bool Cp932ToUtf8(const std::string& cp932, std::string* utf8) {
  *utf8 = cp932::ToUtf8(cp932);
  return cp932::FindInvalid(cp932).empty();
}

// Texts in failure messages, as the Wine driver shows them.
std::string Readable(const std::string& cp932) {
  return "\"" + scenario::ShowCp932(cp932, Cp932ToUtf8) + "\"";
}

std::string ShowList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); i++) out += (i ? ", " : "") + Readable(items[i]);
  return out + "]";
}

// Writes a question file in place (the same file, cut to nothing first, as
// an editor that saves in place does), its holes left unwritten.
bool WriteImage(const std::string& path, const scenario::FileImage& image) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  // A piece names its bytes twice: p.begin is where they lie in image.bytes, p.offset where they
  // go in the file. The two drift apart after a hole, and writing past the end with pwrite leaves
  // the gap reading as zeros.
  for (const scenario::Piece& p : scenario::Pieces(image)) {
    ssize_t n = pwrite(fd, image.bytes.data() + p.begin, p.size, static_cast<off_t>(p.offset));
    ok = ok && n == static_cast<ssize_t>(p.size);
  }
  // A short write only clears ok, so the other pieces are still written and the descriptor is
  // closed on every path. A failing close counts as a failed write.
  return close(fd) == 0 && ok;
}

// Takes a copy, so a caller's list keeps its order for the failure message. Duplicates stay, so
// lists holding a text a different number of times still differ.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Steps through one scenario inside the forked child. OnIdle and Play share next_: OnIdle consumes
// steps while WinMain runs, and Play consumes what is left once it has returned. Failures are
// collected, not thrown, so one run can report several.
class Player {
 public:
  Player(const scenario::Scenario& sc, const std::string& picturesDir,
         const std::string& shotsDir)
      : sc_(sc), picturesDir_(picturesDir), shotsDir_(shotsDir) {}

  void Play() {
    // The hook must be in place before WinMain is entered, since WinMain returns only when the
    // program ends and OnIdle is what drives it until then.
    testdriver::SetIdleHook([this] { OnIdle(); });
    // Only the address matters: it gives WinMain an instance handle that is not null.
    static char instanceTag;
    exitCode_ = WinMain(reinterpret_cast<HINSTANCE>(&instanceTag), NULL, (LPSTR) "",
                        SW_SHOWDEFAULT);
    ended_ = true;
    // The steps left over can only be checks such as exit or file-closed. An action here has no
    // program to act on and is reported as a failure.
    while (next_ < sc_.steps.size()) {
      const scenario::Step& s = sc_.steps[next_++];
      if (scenario::IsAction(s.command)) Fail(s, "the program has already ended");
      else Check(s);
    }
  }

  const std::vector<std::string>& failures() const { return failures_; }
  const std::vector<std::string>& log() const { return log_; }

 private:
  void OnIdle() {
    // Presses still owed from a "next N" step, one for each wait for input. With "next 3", Act
    // clicks once and leaves 2; the next two idle calls click once each and the one after goes on
    // with the steps. If the main window is gone, the press is dropped and the steps resume at
    // once.
    if (nextPressesLeft_ > 0) {
      nextPressesLeft_--;
      if (HWND main = MainWindow()) {
        testdriver::ClickControl(testdriver::GetChild(main, ID_NEXT));
        return;
      }
    }
    while (next_ < sc_.steps.size()) {
      const scenario::Step& s = sc_.steps[next_++];
      if (!scenario::IsAction(s.command)) {
        Check(s);
        continue;
      }
      // An action that could not be performed returns false. The program has then received no
      // input, so the loop goes on to the next step instead of returning to it.
      if (Act(s)) return;
    }
    // The steps ran out while WinMain was still running. closing_ makes this one failure, however
    // many idle calls it takes to dismiss the boxes and close the window.
    if (!closing_) {
      failures_.push_back(sc_.source + ":" + std::to_string(sc_.line) +
                          ": the scenario ended with the program still running");
      closing_ = true;
    }
    // End the run so the child finishes: dismiss boxes, then the close box.
    if (testdriver::GetOpenMessageBox().open) testdriver::DismissMessageBox();
    else if (HWND main = MainWindow()) testdriver::ClickCloseBox(main);
  }

  static HWND MainWindow() { return testdriver::FindTopWindow(MAIN_CLASS_NAME); }

  // NULL when the main window is gone, so callers need not look it up first.
  HWND Child(int id) {
    HWND main = MainWindow();
    return main ? testdriver::GetChild(main, id) : NULL;
  }

  void Fail(const scenario::Step& s, const std::string& what) {
    failures_.push_back(sc_.source + ":" + std::to_string(s.line) + ": " + s.command + " " +
                        s.arg + ": " + what);
  }

  void Expect(const scenario::Step& s, bool ok, const std::string& expected,
              const std::string& actual) {
    if (!ok) Fail(s, "expected " + expected + ", actual " + actual);
  }

  // Scenario arguments are UTF-8 and window texts CP932. The argument is converted, so the
  // comparison is between CP932 strings.
  std::string Text(const std::string& arg) { return scenario::Decode(arg, Utf8ToCp932); }
  std::vector<std::string> List(const std::string& arg) {
    return scenario::DecodeList(arg, Utf8ToCp932);
  }

  // A click in the middle of a control, or on the main window's blank
  // place between NEXT and End.
  static void ClickWindow(HWND main, int id, bool twice) {
    // Id 0 stands for the blank place, which has no control to click. The pointer is moved there
    // before the button goes down, and a double click is sent as two full press and release pairs.
    if (id == 0) {
      testdriver::MouseMoveTo(main, scenario::kBlankX, scenario::kBlankY);
      for (int i = 0; i < (twice ? 2 : 1); i++) {
        testdriver::MouseButtonAt(main, scenario::kBlankX, scenario::kBlankY, true);
        testdriver::MouseButtonAt(main, scenario::kBlankX, scenario::kBlankY, false);
      }
      return;
    }
    HWND control = testdriver::GetChild(main, id);
    if (twice) testdriver::DoubleClickControl(control);
    else testdriver::ClickControl(control);
  }

  // Where the keyboard focus is, by the names of the focus check.
  std::string FocusName() {
    HWND focus = testdriver::GetFocusWindow(), main = MainWindow();
    // This test has to come first. With the main window gone Child returns NULL for every id, and
    // a NULL focus would match id 1.
    if (!focus) return "none";
    if (focus == main) return "main";
    for (int id = 1; id <= 6; id++)
      if (focus == Child(id)) return scenario::WindowName(id);
    return testdriver::GetOpenMessageBox().open ? "box" : "another window";
  }

  // A row is pressed where the list shows it, counted from *top, the list's
  // top row shown; one scrolled out of view cannot be.
  bool InView(const scenario::Step& s, HWND list, int row, int* top) {
    *top = testdriver::GetListTopRow(list);
    // Position within the visible part: with top row 3, row 5 is shown at position 2, and row 1
    // gives -2, which is out of view.
    int shown = row - *top;
    // The division rounds down, so a row cut off at the bottom edge does not count as in view.
    // *top is set either way, and callers subtract it from their row numbers.
    if (shown >= 0 && shown < testdriver::GetClient(list).bottom / scenario::kRowHeight) return true;
    Fail(s, "row " + std::to_string(row) + " is scrolled out of view (top row " +
                std::to_string(*top) + ")");
    return false;
  }

  // Returns true when the action hands control back to the program.
  bool Act(const scenario::Step& s) {
    const std::string& c = s.command;
    // Handled before the main window is looked up, so a box can be dismissed even when no main
    // window exists.
    if (c == "dismiss") {
      if (!testdriver::GetOpenMessageBox().open) {
        Fail(s, "no message box is open");
        return false;
      }
      testdriver::DismissMessageBox();
      return true;
    }
    HWND main = MainWindow();
    if (!main) {
      Fail(s, "the main window is gone");
      return false;
    }
    if (c == "next" || c == "ok" || c == "end") {
      int id = c == "next" ? ID_NEXT : c == "ok" ? ID_OK : ID_END;
      testdriver::ClickControl(testdriver::GetChild(main, id));
      // One press has just been made, so N - 1 remain for OnIdle. "next" without a number leaves
      // the counter alone.
      if (c == "next" && !s.arg.empty()) nextPressesLeft_ = atoi(s.arg.c_str()) - 1;
    } else if (c == "toggle" || c == "toggle-row" || c == "dblclick-row") {
      HWND list = testdriver::GetChild(main, 1);
      std::vector<std::string> rows = testdriver::GetListRows(list);
      int row = -1;
      // "toggle" names a row by its text, which works whatever order the shuffle gave; of equal
      // texts the first is taken. The other two commands give the row's index. An unknown text
      // leaves -1, which the range test below turns into a failure.
      if (c == "toggle") {
        auto it = std::find(rows.begin(), rows.end(), Text(s.arg));
        if (it != rows.end()) row = (int)(it - rows.begin());
      } else {
        row = atoi(s.arg.c_str());
      }
      if (row < 0 || row >= (int)rows.size()) {
        Fail(s, "no such row among " + ShowList(rows));
        return false;
      }
      // The test driver takes positions within the visible part, not list indexes, hence row - top
      // in the calls below.
      int top;
      if (!InView(s, list, row, &top)) return false;
      if (c == "dblclick-row") testdriver::DoubleClickListRow(list, row - top);
      else testdriver::ClickListRow(list, row - top);
    } else if (c == "drag-row") {
      int from = 0, to = 0, top;
      scenario::ParseDrag(s.arg, &from, &to);
      HWND list = testdriver::GetChild(main, 1);
      // Only the row where the drag starts has to be in view. The target may lie outside, so to -
      // top can be negative or past the last visible row.
      if (!InView(s, list, from, &top)) return false;
      testdriver::DragListRow(list, from - top, to - top);
    } else if (c == "signal") {
      raise(s.arg == "INT" ? SIGINT : SIGTERM);
    } else if (c == "key") {
      int vk;
      unsigned modifiers;
      scenario::ParseKey(s.arg, &vk, &modifiers);
      // The tables' modifier flags (shared with the Wine driver) go to the
      // test driver as they are.
      static_assert(scenario::kShift == testdriver::kShift &&
                    scenario::kControl == testdriver::kControl && scenario::kAlt == testdriver::kAlt);
      testdriver::PressKey(vk, modifiers);
    } else if (c == "click" || c == "dblclick") {
      ClickWindow(main, scenario::WindowId(s.arg), c == "dblclick");
    } else if (c == "hover") {
      int id = scenario::WindowId(s.arg);
      if (id < 0) testdriver::MovePointerOff(main);
      else if (id == 0) testdriver::MouseMoveTo(main, scenario::kBlankX, scenario::kBlankY);
      else testdriver::MovePointerOver(testdriver::GetChild(main, id));
    } else if (c == "wheel") {
      // For "up 3", find gives the position of the space and atoi skips it and reads 3; "down 3"
      // is sent as -3. The argument needs that space.
      int notches = atoi(s.arg.c_str() + s.arg.find(' '));
      testdriver::TurnWheelOver(testdriver::GetChild(main, 1),
                                s.arg.rfind("up", 0) == 0 ? notches : -notches);
    } else if (c == "close") {
      testdriver::ClickCloseBox(main);
    } else if (c == "minimize-restore") {
      testdriver::MinimizeAndRestore(main);
    } else if (c == "unmap-map") {
      testdriver::UnmapAndMap(main);
    } else if (c == "repaint") {
      // Sent straight to the window procedure, so all the paints have been handled before the next
      // step runs.
      for (int i = atoi(s.arg.c_str()); i > 0; i--) SendMessageA(main, WM_PAINT, 0, 0);
    }
    return true;
  }

  // Checks only look at the program or prepare something for it; none hands control back. Those
  // that can hold without a main window are tested first, so they also work after the program has
  // ended.
  void Check(const scenario::Step& s) {
    const std::string& c = s.command;
    if (c == "exit") {
      // Holds only after WinMain has returned. An exit check reached from OnIdle fails with "the
      // program still running".
      Expect(s, ended_ && exitCode_ == atoi(s.arg.c_str()), "exit code " + s.arg,
             ended_ ? "exit code " + std::to_string(exitCode_) : "the program still running");
    } else if (c == "sounds") {
      std::vector<std::string> want = List(s.arg), got = testdriver::GetSoundsRequested();
      // Compared as a sequence: both the order and the number of the sounds must match.
      Expect(s, got == want, ShowList(want), ShowList(got));
    } else if (c == "gdi") {
      int got = testdriver::GetLiveGdiObjects();
      Expect(s, got == atoi(s.arg.c_str()), s.arg, std::to_string(got));
    } else if (c == "seed") {
      // Counts as a check, so it runs in the same idle call as the action after it. Seeding right
      // before the press that loads a question fixes the shuffle, which draws from rand().
      srand((unsigned)atoi(s.arg.c_str()));
    } else if (c == "log-rows") {
      std::string line;
      // Each row is followed by "|", the last one too. The line reaches the caller through
      // RunResult::log, in the program's CP932 bytes.
      for (const std::string& r : testdriver::GetListRows(Child(ID_LIST))) line += r + "|";
      log_.push_back(line);
    } else if (c == "file-closed") {
      Expect(s, fp == NULL, "the question file closed", "still open");
    } else if (c == "rewrite") {
      // The relative name works because the child has made its temporary directory the current
      // one.
      if (!WriteImage("programdata.txt", s.file)) Fail(s, "cannot rewrite programdata.txt");
    } else if (c == "nobox") {
      testdriver::MessageBoxView box = testdriver::GetOpenMessageBox();
      Expect(s, !box.open, "no box", "a box " + Readable(box.title) + " | " + Readable(box.text));
    } else if (c == "box") {
      CheckBox(s);
    } else if (c == "shot") {
      Shoot(s);
    } else if (!MainWindow()) {
      // From here on a check reads the main window or its controls, so its absence is a failure of
      // its own.
      Fail(s, "the main window is gone");
    } else {
      CheckWindow(s);
    }
  }

  void CheckBox(const scenario::Step& s) {
    std::string title, text;
    if (!scenario::SplitBox(s.arg, Utf8ToCp932, &title, &text)) {
      Fail(s, "write the box check as TITLE | TEXT");
      return;
    }
    testdriver::MessageBoxView box = testdriver::GetOpenMessageBox();
    if (!box.open) {
      Fail(s, "no message box is open");
      return;
    }
    Expect(s, box.title == title && box.text == text, Readable(title) + " | " + Readable(text),
           Readable(box.title) + " | " + Readable(box.text));
    // Comparing with MainWindow() also covers a box shown while there is no main window: it must
    // then have no owner.
    Expect(s, box.owner == MainWindow(), "owned by the main window", "another owner");
  }

  // The open box's client area while one is open, else the main window's, as
  // last drawn into its framebuffer (which is what the display shows).
  void Shoot(const scenario::Step& s) {
    // Without a directory for them screenshots are skipped, not failed, so the same scenario runs
    // with or without pictures being kept.
    if (shotsDir_.empty()) return;
    // #32770 is the window class Windows gives to dialogs, message boxes included.
    HWND shown = testdriver::GetOpenMessageBox().open ? testdriver::FindTopWindow("#32770")
                                                      : MainWindow();
    if (!shown) {
      Fail(s, "no window to take a screenshot of");
      return;
    }
    // A client rectangle starts at 0,0, so right and bottom are its width and height. The pixels
    // are then stored row by row from the top.
    RECT client = testdriver::GetClient(shown);
    scenario::Picture shot;
    shot.width = client.right;
    shot.height = client.bottom;
    for (int y = 0; y < shot.height; y++)
      for (int x = 0; x < shot.width; x++) shot.pixels.push_back(testdriver::GetPixel(shown, x, y));
    std::string path = shotsDir_ + "/" + s.arg + ".bmp";
    POINT at = testdriver::GetDisplayPosition(shown);
    if (!scenario::SaveScreenshot(path, shot) || !scenario::SavePlace(path, {at.x, at.y}))
      Fail(s, "cannot write " + path);
  }

  void CheckWindow(const scenario::Step& s) {
    const std::string& c = s.command;
    HWND main = MainWindow();
    HWND list = Child(ID_LIST), mark = Child(ID_MARK);
    if (c == "caption") {
      std::string got = testdriver::GetText(main);
      Expect(s, got == Text(s.arg), Readable(Text(s.arg)), Readable(got));
    } else if (c == "static") {
      std::string got = testdriver::GetText(Child(ID_STATIC));
      Expect(s, got == Text(s.arg), Readable(Text(s.arg)), Readable(got));
    } else if (c == "rows" || c == "rows-exact") {
      std::vector<std::string> want = List(s.arg), got = testdriver::GetListRows(list);
      // "rows" ignores the order, because the loader shuffles the choices; "rows-exact" is for
      // runs where the order is fixed, as after a seed.
      bool ok = c == "rows" ? Sorted(want) == Sorted(got) : want == got;
      Expect(s, ok, ShowList(want), ShowList(got));
    } else if (c == "marks") {
      std::vector<std::string> want = List(s.arg), got = testdriver::GetListRows(mark);
      Expect(s, want == got, ShowList(want), ShowList(got));
    } else if (c == "marks-key") {
      // The key lists the correct texts, and the expected marks are built from the rows as they
      // are shown, so the check holds for any shuffle. With key "b" and rows c, b the marks must
      // be × and then ○.
      std::vector<std::string> key = List(s.arg), rows = testdriver::GetListRows(list), want;
      for (const std::string& r : rows)
        want.push_back(Utf8ToCp932(std::find(key.begin(), key.end(), r) != key.end() ? "○" : "×"));
      std::vector<std::string> got = testdriver::GetListRows(mark);
      Expect(s, want == got, ShowList(want) + " for rows " + ShowList(rows), ShowList(got));
    } else if (c == "selected") {
      std::vector<std::string> rows = testdriver::GetListRows(list), got;
      std::vector<int> sel = testdriver::GetListSelections(list);
      // Bounded by both lists, since the texts and the selection flags are read by separate calls.
      for (size_t i = 0; i < rows.size() && i < sel.size(); i++)
        if (sel[i]) got.push_back(rows[i]);
      std::vector<std::string> want = List(s.arg);
      Expect(s, Sorted(want) == Sorted(got), ShowList(want), ShowList(got));
    } else if (c == "list-height" || c == "mark-height") {
      RECT rc = testdriver::GetClient(c == "list-height" ? list : mark);
      Expect(s, rc.bottom == atoi(s.arg.c_str()), s.arg, std::to_string(rc.bottom));
    } else if (c == "picture" || c == "nopicture") {
      CheckStrip(s, main, list);
    } else if (c == "selected-rows") {
      std::vector<int> sel = testdriver::GetListSelections(list);
      // Compared as text, so the argument must list the indexes in ascending order, without
      // spaces: rows 0 and 2 selected give "0|2", and no selection gives an empty string.
      std::string got;
      for (size_t i = 0; i < sel.size(); i++)
        if (sel[i]) got += (got.empty() ? "" : "|") + std::to_string(i);
      Expect(s, got == s.arg, "rows [" + s.arg + "]", "rows [" + got + "]");
    } else if (c == "focus") {
      std::string got = FocusName();
      Expect(s, got == s.arg, s.arg, got);
    } else if (c == "caret" || c == "top") {
      int got = c == "caret" ? testdriver::GetListCaret(list) : testdriver::GetListTopRow(list);
      Expect(s, got == atoi(s.arg.c_str()), s.arg, std::to_string(got));
    }
  }

  void CheckStrip(const scenario::Step& s, HWND main, HWND list) {
    scenario::Picture picture;
    std::string error;
    // "nopicture" loads nothing and hands CompareStrip a null picture. A picture file that cannot
    // be loaded fails the step before any pixel is compared.
    if (s.command == "picture" &&
        !scenario::LoadPicture(picturesDir_ + "/" + s.arg + ".bmp", &picture, &error)) {
      Fail(s, error);
      return;
    }
    auto pixel = [main](int x, int y) { return testdriver::GetPixel(main, x, y); };
    std::string diff = scenario::CompareStrip(pixel, s.command == "picture" ? &picture : nullptr,
                                              testdriver::GetClient(list).bottom,
                                              (int)testdriver::GetListRows(list).size());
    // CompareStrip describes the first mismatch in words; an empty string means the strip is as
    // expected.
    if (!diff.empty()) Fail(s, diff);
  }

  // Held by reference: the scenario must outlive the Player.
  const scenario::Scenario& sc_;
  std::string picturesDir_;
  std::string shotsDir_;
  std::vector<std::string> failures_;
  std::vector<std::string> log_;
  // The next step to run. It is advanced before the step is carried out, so no step runs twice,
  // whether OnIdle or Play takes it.
  size_t next_ = 0;
  int nextPressesLeft_ = 0;
  bool ended_ = false;
  bool closing_ = false;
  int exitCode_ = -1;
};

// For the child only. _exit leaves without running the exit handlers inherited from the test
// process, and RunScenario reports status 3 as a failure.
void WriteFileOrDie(const std::string& path, const scenario::FileImage& image) {
  if (!WriteImage(path, image)) {
    fprintf(stderr, "cannot write %s\n", path.c_str());
    _exit(3);
  }
}

// Makes programdata.txt the kind of non-file a scenario names. A FIFO's
// writer is this process itself, holding it open read-write (which never
// waits) for the rest of the run.
void MakeSpecialOrDie(const std::string& kind) {
  // Each call fails when the name already exists, so a scenario cannot have both a question file
  // and a special kind. A kind not listed here creates nothing and is not reported.
  const char* name = "programdata.txt";
  bool ok = true;
  if (kind == "directory") ok = mkdir(name, 0755) == 0;
  else if (kind == "fifo") ok = mkfifo(name, 0644) == 0;
  else if (kind == "fifo-writer") ok = mkfifo(name, 0644) == 0 && open(name, O_RDWR) >= 0;
  else if (kind == "dev-zero") ok = symlink("/dev/zero", name) == 0;
  if (!ok) {
    fprintf(stderr, "cannot make programdata.txt a %s\n", kind.c_str());
    _exit(3);
  }
}

}  // namespace

std::string Utf8ToCp932(const std::string& utf8) { return cp932::FromUtf8(utf8); }
// Not a bare conversion: the result carries the quotation marks Readable puts around it.
std::string Cp932ToUtf8ForMessages(const std::string& cp932) { return Readable(cp932); }

// Each run gets its own process, so the program's globals start fresh, and a crash or a hang ends
// the child and not the test suite. The child sends its findings through a pipe; how it ended is
// read from its exit status.
RunResult RunScenario(const scenario::Scenario& sc, const std::string& picturesDir,
                      const std::string& shotsDir) {
  int fds[2];
  if (pipe(fds) != 0) return {{"cannot make a pipe"}, {}};
  // Output still buffered at the fork would exist in both processes and could be printed twice.
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // SIGALRM ends the child, and the parent reports it like any other death by signal.
    alarm(60);  // a run that never ends fails instead of hanging the suite
    char dir[] = "/tmp/vantorel-scenario-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) _exit(3);
    if (sc.hasFile) WriteFileOrDie("programdata.txt", sc.file);
    if (!sc.special.empty()) MakeSpecialOrDie(sc.special);
    Player player(sc, picturesDir, shotsDir);
    player.Play();
    std::string report;
    // One record a line: a tag letter, F for a failure or L for a log line, then the text. A text
    // must not contain a newline, or the parent would take its rest for another record.
    for (const std::string& f : player.failures()) report += "F" + f + "\n";
    for (const std::string& l : player.log()) report += "L" + l + "\n";
    if (write(fds[1], report.data(), report.size()) < 0) _exit(3);
    // Each of these two calls fails harmlessly on the other's kind. unlink removes a link itself,
    // not what it points to.
    unlink("programdata.txt");
    rmdir("programdata.txt");  // the folder of a "special directory" scenario
    // The child leaves the directory before removing it; by now it must be empty for rmdir to
    // succeed.
    if (chdir("/") < 0) _exit(4);
    rmdir(dir);
    _exit(0);
  }
  // The parent's copy of the write end has to go, or the read loop below would never see the end
  // of the pipe.
  close(fds[1]);
  std::string report;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) report.append(buf, (size_t)n);
  close(fds[0]);
  int status = 0;
  // Waited for only after the pipe is drained. A child with a report larger than the pipe holds
  // would block in write, and waiting first would hang both.
  waitpid(pid, &status, 0);

  RunResult result;
  std::vector<std::string>& failures = result.failures;
  size_t start = 0;
  // "Fa\nLb|\n" gives the failure "a" and the log line "b|". Anything after the last newline is
  // dropped.
  for (size_t nl; (nl = report.find('\n', start)) != std::string::npos; start = nl + 1)
    (report[start] == 'F' ? failures : result.log).push_back(report.substr(start + 1, nl - start - 1));
  // A child that died has usually sent no report, since it writes only after Play returns. This
  // entry keeps such a run from looking like a success.
  if (WIFSIGNALED(status))
    failures.push_back(sc.source + ":" + std::to_string(sc.line) + ": the program died of signal " +
                       std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")");
  else if (WEXITSTATUS(status) != 0)
    failures.push_back(sc.source + ":" + std::to_string(sc.line) + ": the run exited with " +
                       std::to_string(WEXITSTATUS(status)));
  return result;
}

// Written as the TITLE | TEXT argument of a box check, in UTF-8. With no question answered, the
// total and the unanswered count are the same number and the wrong answers are 0. %5d pads to five
// columns, so 12 becomes three spaces and "12".
std::string UnansweredSummary(int questions) {
  char summary[128];
  snprintf(summary, sizeof summary, "全問終了しました | 問題数%5d : 誤答数%5d: 無回答数%5d",
           questions, 0, questions);
  return summary;
}

// Replaces the scenario's own steps by presses of NEXT. Each of the first `presses` must bring no
// box, and one more must bring `box`. If question 3 is the first one refused, presses is 2:
// questions 1 and 2 appear, and the third press opens the box.
scenario::Scenario RunToTheEnd(const scenario::Scenario& sc, int presses, const std::string& box) {
  scenario::Scenario run;
  run.source = sc.source;
  // The generated steps all carry this line too, so a failure points to the scenario the file came
  // from.
  run.line = sc.line;
  run.name = sc.name + " (run to its end)";
  run.hasFile = true;
  // Only the bytes are taken over, not holes or a special kind, so the caller has to pass a
  // scenario with a plain file.
  run.file.bytes = sc.file.bytes;
  int line = sc.line;
  for (int i = 0; i < presses; i++) {
    run.steps.push_back({line, "next", ""});
    run.steps.push_back({line, "nobox", ""});
  }
  run.steps.push_back({line, "next", ""});
  run.steps.push_back({line, "box", box});
  run.steps.push_back({line, "dismiss", ""});
  run.steps.push_back({line, "exit", "0"});
  return run;
}
