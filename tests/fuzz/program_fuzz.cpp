// Fuzz target: the whole program, WinMain itself, driven through the layer's
// test driver with a random question file and random clicks. Every run must
// end with exit code 0 and its file closed, show no message box but the
// program's own (judged by what the file holds and what was pressed), and
// hold no GDI object between paints.
//
// Input: byte 0 is the number n of action bytes that follow it; the rest is
// programdata.txt. When the actions are used up the run presses NEXT (and
// dismisses each box) a bounded number of times, then the close box.
#include "layer/testdriver.h"
#include "question/layout.h"
#include "question/messages.h"
#include "question/questionfile.h"
#include "question/showquestion.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/questionmodel.h"
#include "window/quiz.h"
#include "window/texts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

enum { FINISHING_NEXTS = 30, CLICKABLE_ROWS = 12 };

// What the start of a process gives the program: its globals as the
// language initialises them.
void StartProgramState() {
  hList = hStatic = hMark = hOk = hNext = hEnd = NULL;
  fp = NULL;
  questionnum = 0;
  questionpos = 1;
  memset(order, 0, sizeof order);
  missnum = 0;
  noanswernum = -1;
  memset(answer, 0, sizeof answer);
  strBitmap[0] = '\0';
}

class Run {
 public:
  Run(const uint8_t* actions, size_t count, const std::string& file)
      : actions_(actions), count_(count) {
    int headers = model::CountHeaders(model::Pieces(file));
    questions_ = headers < MAX_QUESTIONS ? headers : MAX_QUESTIONS;
  }

  void OnIdle() {
    if (!seeded_) {
      // In place of the clock, so that a run can be replayed.
      srand(static_cast<unsigned>(count_));
      seeded_ = true;
    }
    HWND main = testdriver::FindTopWindow("FILE01");
    Require(main != NULL, "the program waits for input without its window");
    Require(testdriver::GetLiveGdiObjects() == gdiAtStart_,
            "a drawing object outlives the paint that made it");
    testdriver::MessageBoxView box = testdriver::GetOpenMessageBox();
    if (box.open) CheckBox(box, main);
    else CheckWindow(main);

    if (next_ < count_) {
      Act(actions_[next_++], main, box.open);
    } else if (box.open) {
      testdriver::DismissMessageBox();
    } else if (finishingNexts_ < FINISHING_NEXTS) {
      finishingNexts_++;
      testdriver::ClickControl(testdriver::GetChild(main, ID_NEXT));
    } else {
      testdriver::ClickCloseBox(main);
    }
  }

  void SetGdiAtStart(int count) { gdiAtStart_ = count; }

 private:
  void Act(uint8_t action, HWND main, bool boxOpen) {
    int arg = action >> 3;
    switch (action & 7) {
      case 0: Click(main, ID_NEXT); break;
      case 1:
        if (!boxOpen) okPresses_++;  // a box disables the main window
        Click(main, ID_OK);
        break;
      case 2: testdriver::ClickListRow(testdriver::GetChild(main, ID_LIST), arg % CLICKABLE_ROWS); break;
      case 3: Click(main, ID_END); break;
      case 4: testdriver::ClickCloseBox(main); break;
      case 5: testdriver::MinimizeAndRestore(main); break;
      case 6:
        if (boxOpen) testdriver::DismissMessageBox();
        else testdriver::ClickListRow(testdriver::GetChild(main, ID_MARK), arg % CLICKABLE_ROWS);
        break;
      case 7: testdriver::PressKey(arg & 1 ? VK_ESCAPE : VK_RETURN); break;
    }
  }

  static void Click(HWND main, int id) { testdriver::ClickControl(testdriver::GetChild(main, id)); }

  void CheckBox(const testdriver::MessageBoxView& box, HWND main) {
    Require(box.owner == main, "a message box not owned by the main window");
    if (box.title == MSG_ERROR_TITLE) {
      // The file is a regular file that exists: it always opens.
      Require(box.text == MSG_DATA_READ_ERROR || box.text == MSG_ITEM_COUNT_ERROR ||
                  box.text == MSG_CORRECT_COUNT_ERROR || box.text == MSG_INCORRECT_COUNT_ERROR,
              "an error box that is not one of the loader's", box.text);
      return;
    }
    Require(box.title == TITLE_ALL_DONE, "a box of neither kind:", box.title + " | " + box.text);
    int questions = -1, misses = -1, unanswered = -1;
    Require(sscanf(box.text.c_str(), FMT_SUMMARY, &questions, &misses, &unanswered) == 3,
            "a summary that does not read back", box.text);
    Require(questions == questions_, "the summary's question count is not the headers'", box.text);
    Require(misses >= 0 && misses <= okPresses_, "more misses than OK presses", box.text);
    Require(unanswered >= 0 && unanswered <= questions, "unanswered questions out of range",
            box.text);
  }

  void CheckWindow(HWND main) {
    std::string caption = testdriver::GetText(main);
    if (caption != "Vantorel") {
      int pos = -1, total = -1, misses = -1;
      Require(sscanf(caption.c_str(), FMT_TITLE_LINE, &pos, &total, &misses) == 3,
              "a caption that does not read back", caption);
      Require(pos >= 1 && pos <= total && total == questions_, "a title line out of range", caption);
      Require(misses >= 0 && misses <= okPresses_, "more misses than OK presses", caption);
    }
    std::vector<std::string> rows = testdriver::GetListRows(testdriver::GetChild(main, ID_LIST));
    Require(rows.size() <= CHOICE_FIELDS, "more than ten choices on screen");
    for (const std::string& row : rows)
      Require(row.size() < CHOICE_TEXT_SIZE, "a choice text over 100 bytes", row);
    std::vector<std::string> marks = testdriver::GetListRows(testdriver::GetChild(main, ID_MARK));
    Require(marks.empty() || marks.size() == rows.size(), "marks that do not match the choices");
    for (const std::string& mark : marks)
      Require(mark == MARK_CORRECT || mark == MARK_WRONG, "a mark that is neither", mark);
  }

  const uint8_t* actions_;
  size_t count_;
  size_t next_ = 0;
  int questions_ = 0;
  int okPresses_ = 0;
  int finishingNexts_ = 0;
  int gdiAtStart_ = 0;
  bool seeded_ = false;
};

void WriteQuestionFile(const std::string& bytes) {
  FILE* f = fopen("programdata.txt", "wb");
  Require(f != NULL, "cannot write programdata.txt");
  Require(fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(), "cannot write programdata.txt");
  fclose(f);
}

}  // namespace

namespace {

char workingFolder[] = "/tmp/vantorel-fuzz-XXXXXX";

// At the end of a run that found nothing; a failed check leaves the folder,
// with the file that failed in it.
void RemoveWorkingFolder() {
  std::string file = std::string(workingFolder) + "/programdata.txt";
  unlink(file.c_str());
  rmdir(workingFolder);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A folder of its own for programdata.txt; the sounds are not there, so
  // PlaySoundA stays silent.
  Require(mkdtemp(workingFolder) != NULL && chdir(workingFolder) == 0,
          "cannot make a working folder");
  atexit(RemoveWorkingFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t actions = data[0] < size - 1 ? data[0] : size - 1;
  std::string file(reinterpret_cast<const char*>(data + 1 + actions), size - 1 - actions);
  WriteQuestionFile(file);

  StartProgramState();
  Run run(data + 1, actions, file);
  run.SetGdiAtStart(testdriver::GetLiveGdiObjects());
  testdriver::SetIdleHook([&run] { run.OnIdle(); });
  static char instanceTag;
  int exitCode = WinMain(reinterpret_cast<HINSTANCE>(&instanceTag), NULL, (LPSTR) "", SW_SHOWDEFAULT);
  testdriver::SetIdleHook(nullptr);

  Require(exitCode == 0, "exit code", std::to_string(exitCode));
  Require(fp == NULL, "the question file is still open at the end");
  Require(testdriver::FindTopWindow("FILE01") == NULL, "the main window outlives the program");
  Require(testdriver::EndProgram(), "a window outlives the program");
  return 0;
}
