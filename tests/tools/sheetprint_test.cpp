// The sample's test sheet and answer key printed as a teacher prints them,
// by a browser (headless Chromium's print to PDF), and read back from the
// PDF with poppler's tools: every question's text and every choice of the
// quiz's own loading are in the text of both, every picture question's
// picture is among their images at its size, and only the key says which
// choices are right.
#include "runchecker.h"

#include "question/loadquestion.h"
#include "resources/picture_list.h"
#include "tests/tools/loadevery.h"
#include "tools/cp932/cp932.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Text without its blanks and line ends: the PDF's lines break where the
// page did, and its text has blanks where the layout left room.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    if (std::strchr(" \t\r\n\f", text[i]) != nullptr) continue;
    if (text.compare(i, 2, "\xC2\xA0") == 0) {  // no-break space
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

// The question box's "&&" is one "&".
std::string AsTheBoxShows(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size(); i++) {
    shown += text[i];
    if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&') ++i;
  }
  return shown;
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) n++;
  return n;
}

// The widths and heights of the PDF's images, in the order of its pages.
std::vector<std::pair<int, int>> ImageSizes(const std::string& listing) {
  std::vector<std::pair<int, int>> sizes;
  std::istringstream lines(listing);
  std::string line;
  std::getline(lines, line);  // the column names
  std::getline(lines, line);  // the rule under them
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string page, num, type;
    int width = 0, height = 0;
    if (fields >> page >> num >> type >> width >> height && type == "image") sizes.push_back({width, height});
  }
  return sizes;
}

int PictureWidth(const char* name) {
  for (const PictureListEntry& p : PICTURE_LIST) {
    if (std::strcmp(p.name, name) == 0) return p.width;
  }
  return 0;
}

TEST(SheetPrint, TheSamplesSheetAndKeyHoldEveryQuestionChoiceAndPicture) {
  std::vector<Question> questions = LoadEveryQuestion(VANTOREL_SAMPLE);
  ASSERT_FALSE(questions.empty());
  const std::string names[] = {"print-sheet", "print-key"};
  std::string browsers = "";
  for (const std::string& name : names) {
    std::vector<std::string> args = {"sheet", VANTOREL_SAMPLE, Path(name + ".html")};
    if (name == "print-key") args.insert(args.begin() + 1, "--key");
    CheckerRun run = RunChecker(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Chromium refuses to run as root with its sandbox.
    browsers += std::string("'") + CHROMIUM_PATH + "' --headless --disable-gpu --disable-dev-shm-usage" +
                (getuid() == 0 ? " --no-sandbox" : "") +
                " --no-first-run --disable-background-networking --disable-component-update --disable-sync" +
                " --user-data-dir='" + Path(name + "-profile") + "' --no-pdf-header-footer" +
                " --print-to-pdf='" + Path(name + ".pdf") + "' 'file://" + Path(name + ".html") + "'" +
                " >'" + Path(name + ".log") + "' 2>&1 & ";
  }
  // Both printed at once: each browser spends most of its time starting.
  ASSERT_EQ(std::system(("rm -rf '" + Path("print-sheet-profile") + "' '" + Path("print-key-profile") + "'; " +
                         browsers + "wait")
                            .c_str()),
            0);

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    bool key = name == "print-key";
    std::string pdf = Path(name + ".pdf");
    ASSERT_EQ(std::system(("'" + std::string(PDFTOTEXT_PATH) + "' -enc UTF-8 '" + pdf + "' '" + Path(name + ".txt") +
                           "' && '" + PDFIMAGES_PATH + "' -list '" + pdf + "' >'" + Path(name + ".images") + "'")
                              .c_str()),
              0)
        << ReadAll(Path(name + ".log"));
    std::string text = Squeezed(ReadAll(Path(name + ".txt")));
    std::vector<std::pair<int, int>> pictures;
    int right = 0;
    for (const Question& q : questions) {
      std::string number = std::to_string(&q - &questions[0] + 1);
      std::string questionText(q.text.strText, std::strcspn(q.text.strText, "\n"));
      EXPECT_NE(text.find(Squeezed(cp932::ToUtf8(AsTheBoxShows(questionText)))), std::string::npos)
          << "question " << number;
      for (int i = 0; i < q.itemnum; i++) {
        EXPECT_NE(text.find(Squeezed(cp932::ToUtf8(q.strItem[i]))), std::string::npos)
            << "question " << number << ": " << cp932::ToUtf8(q.strItem[i]);
        right += q.b[i];
      }
      if (q.kind == PICTURE_HEADER) {
        pictures.push_back({PictureWidth(q.strBitmap), 200});
        // The key names each picture for the teacher; the sheet does not,
        // since a name may tell the answer (SIMPLEXSYSTEM).
        EXPECT_EQ(text.find(std::string("画像") + q.strBitmap) != std::string::npos, key) << q.strBitmap;
      }
    }
    EXPECT_EQ(ImageSizes(ReadAll(Path(name + ".images"))), pictures);
    // The key's right choices, each with its 「正解」, and the word twice more:
    // in the key's instructions and in its table's heading.
    EXPECT_EQ(Count(text, "正解"), key ? right + 2 : 0);
  }
}

}  // namespace
