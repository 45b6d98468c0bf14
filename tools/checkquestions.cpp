// checkquestions: checks a CP932 question file (programdata.txt) before the
// quiz sees it. For every question number the quiz would ask, it makes the
// quiz's own loading tests, through the quiz's own reader, and reports every
// problem with the message the quiz would show, in UTF-8 on stderr; it also
// warns of choice texts the quiz would show only in part. With --pictures it
// lists on stdout the picture each picture question names.
// Exit code: 0 when the quiz would run through the file (warnings or not),
// 1 on any problem, 2 on a usage error or a file that cannot be opened.
#include "question/loadquestion.h"
#include "question/messages.h"
#include "question/questionfile.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The quiz's texts are CP932 bytes; the terminal wants UTF-8.
std::string ToUtf8(const char* cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return cp932;
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(cp932);
  size_t inleft = std::strlen(cp932);
  while (inleft > 0) {
    char* outp = buffer;
    size_t outleft = sizeof buffer;
    size_t rc = iconv(cd, &in, &inleft, &outp, &outleft);
    out.append(buffer, outp - buffer);
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      out += '?';  // a byte that is no CP932: shown, not dropped
      ++in;
      --inleft;
    }
  }
  iconv_close(cd);
  return out;
}

struct Checker {
  FILE* fp;
  bool listPictures;
  int problems = 0;

  void Report(int no, const char* message, const std::string& detail) {
    std::fprintf(stderr, "question %d: %s (%s)\n", no, ToUtf8(message).c_str(),
                 detail.c_str());
    ++problems;
  }

  // The quiz drops some of a choice line without a message: the rest of a text
  // over 100 bytes, a tenth text from its first blank on, whatever follows an
  // empty field. The line must read back as its texts joined by commas (less
  // trailing commas, harmless unless they end a tenth text).
  void WarnIfNotShownWhole(int no, const char* what, const char* line,
                           char (*strItem)[CHOICE_TEXT_SIZE], int found) {
    std::string written(line, std::strcspn(line, "\n"));
    if (found < CHOICE_FIELDS) {
      while (!written.empty() && written.back() == ',') written.pop_back();
    }
    std::string shown;
    for (int i = 0; i < found; i++) shown += (i > 0 ? "," : "") + std::string(strItem[i]);
    if (shown != written) {
      Warn(no, "the " + std::string(what) + " line shows as \"" + ToUtf8(shown.c_str()) +
                   "\"; the rest of it is lost (a text over 100 bytes, a blank in a "
                   "tenth text, or an empty field)");
    } else if (found == CHOICE_FIELDS && std::strchr(strItem[CHOICE_FIELDS - 1], ',')) {
      Warn(no, "the tenth text of the " + std::string(what) + " line is \"" +
                   ToUtf8(strItem[CHOICE_FIELDS - 1]) +
                   "\": after the ninth comma, commas belong to the text");
    }
  }

  void Warn(int no, const std::string& text) {
    std::fprintf(stderr, "question %d: warning: %s\n", no, text.c_str());
  }

  // Compares one choice line's field count with the header's.
  bool CheckChoiceLine(int no, const BlockLine& line, int found, int promised,
                       char (*strItem)[CHOICE_TEXT_SIZE], const char* message,
                       const char* what) {
    if (found == promised) {
      WarnIfNotShownWhole(no, what, line.strText, strItem, found);
      return true;
    }
    Report(no, message,
           "the " + std::string(what) + " line has " + std::to_string(found) +
               " texts, the header promises " + std::to_string(promised));
    return false;
  }

  // The loading of one question, by the quiz's own loader: it stops at the
  // first failed test, as the quiz's run does.
  void CheckQuestion(int no, int questionnum) {
    Question q;
    LoadQuestion(no, fp, &q);
    const char* message = LoadErrorMessage(q.failed);
    if (q.failed == LOAD_HEADER) {
      Report(no, message,
             "no complete header carries this number; the file has " +
                 std::to_string(questionnum) +
                 " lines beginning with # or $, so the quiz asks 1 to " +
                 std::to_string(questionnum));
      return;
    }
    if (q.kind == 2 && listPictures) std::printf("question %d: %s\n", no, ToUtf8(q.strBitmap).c_str());

    if (q.failed == LOAD_COUNTS) {
      Report(no, message,
             "the header promises " + std::to_string(q.itemnum) + " choices, " +
                 std::to_string(q.correctnum) + " of them correct; allowed are up to " +
                 std::to_string(MAX_CHOICES) + " choices, 0 to all of them correct");
      return;
    }
    if (q.correctnum > 0 &&
        !CheckChoiceLine(no, q.correct, q.correctFound, q.correctnum, &q.strItem[0],
                         LoadErrorMessage(LOAD_CORRECT_LINE), "correct-choices"))
      return;
    if (q.itemnum - q.correctnum > 0)
      CheckChoiceLine(no, q.incorrect, q.incorrectFound, q.itemnum - q.correctnum,
                      &q.strItem[q.correctnum], LoadErrorMessage(LOAD_INCORRECT_LINE),
                      "incorrect-choices");
  }

  void CheckFile() {
    int questionnum = CountQuestions(fp);
    if (questionnum == 0) {
      std::fprintf(stderr, "no lines beginning with # or $: the file holds no questions\n");
      ++problems;
    }
    if (questionnum > MAX_QUESTIONS) {
      std::fprintf(stderr, "%d questions: the quiz asks at most %d\n", questionnum,
                   MAX_QUESTIONS);
      ++problems;
    }
    for (int no = 1; no <= questionnum; no++) CheckQuestion(no, questionnum);
  }
};

int Usage() {
  std::fprintf(stderr,
               "usage: checkquestions [--pictures] FILE\n"
               "Checks a CP932 question file as the quiz loads it. --pictures lists\n"
               "the picture named by every picture question on stdout.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool listPictures = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--pictures") == 0) {
      listPictures = true;
    } else if (argv[i][0] == '-' || path != nullptr) {
      return Usage();
    } else {
      path = argv[i];
    }
  }
  if (path == nullptr) return Usage();

  FILE* fp = OpenQuestionFile(path);
  if (fp == nullptr) {
    std::perror(path);
    return 2;
  }
  Checker checker{fp, listPictures};
  checker.CheckFile();
  std::fclose(fp);
  return checker.problems == 0 ? 0 : 1;
}
