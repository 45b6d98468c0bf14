// Runs the scenario tables against the real vantorel.exe from outside the
// process, as another program would, and reports each scenario.
//
// Usage: vantorel_wine_driver [--in-place] [--shots FOLDER] VANTOREL_EXE SCENARIO_FOLDER
//                             PICTURE_FOLDER WORK_FOLDER [NAME...]
// With names, only the scenarios whose name or table's file name contains one
// of them run. Paths may hold any character: the arguments are read as the
// Unicode command line, not in the ANSI code page.
// Each scenario runs in a fresh folder of WORK_FOLDER holding its question
// file; with --in-place every scenario runs in WORK_FOLDER itself, on the
// files that stand there (a program as unpacked from its package), and
// brings no question file of its own. With --shots, the scenarios' shot
// steps write their screenshots there.
#include "question/layout.h"
#include "tests/scenario_reader/scenario.h"
#include "tests/wine/codepage.h"
#include "tests/wine/program.h"
#include "tests/wine/screen.h"
#include "tests/wine/steps.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A scenario ends the program; it is given this long after the last step.
const DWORD kEndTimeoutMs = 2000;

struct Options {
  bool inPlace = false;
  std::string exe, scenarios, pictures, work, shots;
  std::vector<std::string> filters;
};

struct Tally {
  int passed = 0, failed = 0, skipped = 0;
};

bool Selected(const Options& o, const scenario::Scenario& s) {
  if (o.filters.empty()) return true;
  for (const std::string& f : o.filters)
    if (s.name.find(f) != std::string::npos || s.source.find(f) != std::string::npos) return true;
  return false;
}

// A folder name from the scenario's number and the ASCII letters of its name.
std::string FolderName(int index, const std::string& name) {
  char prefix[16];
  snprintf(prefix, sizeof prefix, "%03d-", index);
  std::string out = prefix;
  for (unsigned char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (out.size() < 64) out += plain ? (char)c : '_';
  }
  return out;
}

// Writes a question file, its holes left unwritten. An existing file is cut
// to nothing and written again in place, also while the program holds it
// open (as an editor saving in place does).
bool WriteFileImage(const std::string& path, const scenario::FileImage& image) {
  HANDLE h = CreateFileW(wine::Utf8ToWide(path).c_str(), GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, NULL);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool ok = SetEndOfFile(h) != 0;
  for (const scenario::Piece& p : scenario::Pieces(image)) {
    LARGE_INTEGER offset;
    offset.QuadPart = (LONGLONG)p.offset;
    DWORD written = 0;
    ok = ok && SetFilePointerEx(h, offset, NULL, FILE_BEGIN) &&
         WriteFile(h, image.bytes.data() + p.begin, (DWORD)p.size, &written, NULL) &&
         written == p.size;
  }
  CloseHandle(h);
  return ok;
}

// A scenario whose programdata.txt is no regular file runs in the folder
// where tests/wine/special-files.sh made that non-file beforehand.
std::string ScenarioFolder(const Options& o, int index, const scenario::Scenario& s) {
  if (!s.special.empty()) return o.work + "\\special-" + s.special;
  return o.work + "\\" + FolderName(index, s.name);
}

// The non-file is there; for a FIFO with a writer, *writer holds it open for
// writing (read-write, which never waits) until the scenario ends.
bool CheckSpecialFile(const std::string& file, const scenario::Scenario& s, HANDLE* writer,
                      std::string* error) {
  if (s.special != "fifo-writer") return true;
  *writer = CreateFileW(wine::Utf8ToWide(file).c_str(), GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
  if (*writer == INVALID_HANDLE_VALUE) {
    *error = "cannot open " + file + " for writing (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  return true;
}

// A fresh working folder holding the scenario's question file, or none; or
// the folder of its non-file, left as it is.
bool PrepareFolder(const std::string& folder, const scenario::Scenario& s, HANDLE* writer,
                   std::string* error) {
  CreateDirectoryW(wine::Utf8ToWide(folder).c_str(), NULL);
  std::string file = folder + "\\programdata.txt";
  if (!s.special.empty()) return CheckSpecialFile(file, s, writer, error);
  DeleteFileW(wine::Utf8ToWide(file).c_str());
  if (s.hasFile && !WriteFileImage(file, s.file)) {
    *error = "cannot write " + file;
    return false;
  }
  return true;
}

void ReportFailure(const scenario::Scenario& s, const std::string& where, const std::string& what,
                   const wine::Outcome& o, const std::string& folder) {
  printf("FAIL  %s:%d  %s\n", s.source.c_str(), s.line, s.name.c_str());
  printf("      %s: %s\n", where.c_str(), what.c_str());
  printf("        expected: %s\n", o.expected.c_str());
  printf("        actual:   %s\n", o.actual.c_str());
  std::string shot = folder + "\\screenshot.bmp";
  if (wine::SaveScreenshot(shot)) printf("        screenshot: %s\n", wine::UnixPath(shot).c_str());
}

// Runs one scenario; returns true when every step held.
struct HandleHolder {
  HANDLE h = INVALID_HANDLE_VALUE;
  ~HandleHolder() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

bool RunScenario(const Options& opt, const scenario::Scenario& s, const std::string& folder) {
  std::string here = s.source + ":" + std::to_string(s.line);
  std::string error;
  if (opt.inPlace && s.hasFile) {
    ReportFailure(s, here, "setting up",
                  wine::Outcome{false, "no question file (--in-place)", "a question file"}, folder);
    return false;
  }
  HandleHolder writer;
  if (!opt.inPlace && !PrepareFolder(folder, s, &writer.h, &error)) {
    ReportFailure(s, here, "setting up", wine::Outcome{false, "a working folder", error}, folder);
    return false;
  }
  wine::Program program;
  if (!program.Start(opt.exe, folder, &error)) {
    wine::Outcome o{false, "the window of class " MAIN_CLASS_NAME, error};
    ReportFailure(s, here, "start", o, folder);
    return false;
  }
  wine::StepContext context{&program, opt.pictures, opt.shots};
  for (const scenario::Step& step : s.steps) {
    wine::Outcome o;
    if (scenario::IsChange(step.command))
      o = WriteFileImage(folder + "\\programdata.txt", step.file)
              ? wine::Outcome()
              : wine::Outcome{false, "programdata.txt rewritten", "cannot write it"};
    else if (scenario::IsAction(step.command))
      o = wine::Act(step, context);
    else
      o = wine::Check(step, context);
    if (!o.ok) {
      std::string where = s.source + ":" + std::to_string(step.line);
      ReportFailure(s, where, step.command + (step.arg.empty() ? "" : " " + step.arg), o, folder);
      return false;  // the program is ended with the Program
    }
  }
  DWORD code;
  if (!program.WaitExit(kEndTimeoutMs, &code)) {
    ReportFailure(s, here, "the last step",
                  wine::Outcome{false, "the program ended", "the program still running"}, folder);
    return false;
  }
  return true;
}

// The arguments in UTF-8, from the Unicode command line.
std::vector<std::string> Arguments() {
  std::vector<std::string> args;
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  for (int i = 0; argv && i < argc; i++) {
    std::wstring arg = argv[i];
    int n = WideCharToMultiByte(CP_UTF8, 0, arg.data(), (int)arg.size(), NULL, 0, NULL, NULL);
    std::string utf8(n > 0 ? n : 0, '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, arg.data(), (int)arg.size(), &utf8[0], n, NULL, NULL);
    args.push_back(utf8);
  }
  LocalFree(argv);
  return args;
}

bool ParseOptions(const std::vector<std::string>& argv, Options* o) {
  int argc = (int)argv.size();
  int first = 1;
  for (; first < argc; first++) {
    std::string flag = argv[first];
    if (flag == "--in-place") {
      o->inPlace = true;
    } else if (flag == "--shots" && first + 1 < argc) {
      o->shots = wine::WindowsPath(argv[++first]);
    } else {
      break;
    }
  }
  if (argc < first + 4) return false;
  o->exe = argv[first];
  o->scenarios = wine::WindowsPath(argv[first + 1]);
  o->pictures = wine::WindowsPath(argv[first + 2]);
  o->work = wine::WindowsPath(argv[first + 3]);
  for (int i = first + 4; i < argc; i++) o->filters.push_back(argv[i]);
  return true;
}

}  // namespace

int main() {
  Options opt;
  std::vector<std::string> argv = Arguments();
  if (!ParseOptions(argv, &opt)) {
    fprintf(stderr,
            "usage: %s [--in-place] [--shots FOLDER] VANTOREL_EXE SCENARIO_FOLDER PICTURE_FOLDER "
            "WORK_FOLDER [NAME...]\n",
            argv.empty() ? "vantorel_wine_driver" : argv[0].c_str());
    return 2;
  }
  std::vector<scenario::Scenario> all;
  std::string error;
  if (!scenario::LoadFolder(opt.scenarios, wine::Utf8ToCp932, &all, &error)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  CreateDirectoryW(wine::Utf8ToWide(opt.work).c_str(), NULL);
  if (!opt.shots.empty()) CreateDirectoryW(wine::Utf8ToWide(opt.shots).c_str(), NULL);

  Tally t;
  DWORD start = GetTickCount();
  for (size_t i = 0; i < all.size(); i++) {
    const scenario::Scenario& s = all[i];
    if (!Selected(opt, s)) continue;
    if (!s.linuxOnly.empty()) {
      printf("SKIP  %s:%d  %s  (linux-only: %s)\n", s.source.c_str(), s.line, s.name.c_str(),
             s.linuxOnly.c_str());
      t.skipped++;
      fflush(stdout);
      continue;
    }
    DWORD begun = GetTickCount();
    std::string folder = opt.inPlace ? opt.work : ScenarioFolder(opt, (int)i + 1, s);
    bool ok = RunScenario(opt, s, folder);
    if (ok) printf("PASS  %s:%d  %s  (%.1f s)\n", s.source.c_str(), s.line, s.name.c_str(),
                   (GetTickCount() - begun) / 1000.0);
    (ok ? t.passed : t.failed)++;
    fflush(stdout);
  }
  int ran = t.passed + t.failed;
  printf("Wine: %d scenarios run in %.1f s\n", ran, (GetTickCount() - start) / 1000.0);
  printf("%d passed, %d failed, %d skipped\n", t.passed, t.failed, t.skipped);
  if (ran == 0) fprintf(stderr, "no scenario ran\n");
  return t.failed > 0 || ran == 0 ? 1 : 0;
}
