// The readers that take a file in chunks, the CSV reader and the Moodle XML
// reader, give the same records and questions, with the same lines, however
// the file is cut: whole, a byte at a time, or in chunks of any size up to 17
// bytes, so that a cut in a tag, a quote, a CR LF or a character changes
// nothing; and a problem is found at the same line.
#include "tools/vantorel-questions/csvreader.h"
#include "tools/vantorel-questions/moodlereader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every record's cells as "line:text|line:text|...", and the error.
std::string ReadCsvIn(const std::string& csv, size_t chunk) {
  CsvReader reader(4, 16);
  std::vector<CsvRecord> records;
  bool ok = true;
  for (size_t at = 0; ok && at < csv.size(); at += chunk) ok = reader.Feed(csv.substr(at, chunk), &records);
  if (ok) ok = reader.Finish(&records);
  std::string out;
  for (const CsvRecord& r : records) {
    for (const CsvCell& c : r.cells) out += std::to_string(c.line) + ":" + c.text + "(" + std::to_string(c.size) + ")|";
    out += "more " + std::to_string(r.moreTextLine) + "\n";
  }
  return ok ? out : out + "error at " + std::to_string(reader.errorLine()) + ": " + reader.error();
}

// Every question's line and bytes, and the problem.
std::string ReadMoodleIn(const std::string& xml, size_t chunk) {
  std::string out;
  MoodleReader reader([&](const std::string& question, int line) {
    out += std::to_string(line) + ": " + question + "\n";
    return true;
  });
  bool ok = true;
  for (size_t at = 0; ok && at < xml.size(); at += chunk) ok = reader.Feed(xml.substr(at, chunk));
  if (ok) ok = reader.Finish();
  return ok ? out + "quiz at " + std::to_string(reader.quizLine())
            : out + "problem at " + std::to_string(reader.problemLine()) + ": " + reader.problem();
}

const char* const kSheets[] = {
    "問題文,画像,正解,不正解\r\nq1,,\"a\r\nb\",\"c\"\"d\"\r\n\r\nq2,PIPELINE,x,y,extra,more\rq3\n",
    "a cell longer than sixteen bytes,,\"quoted, with a comma\",\"\n\n\"\n,,,,,,,,,,,,last\n",
    "q,,\"never closed\n",
    "q,,\"a\"b\n",
};

const char* const kBanks[] = {
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a <question> in a comment -->\n<quiz>\n"
    "<question type=\"category\"><category><text>$course$</text></category></question>\n"
    "<question type=\"multichoice\" x='>'><questiontext><text><![CDATA[<p>a &amp; </question> b</p>]]></text>"
    "</questiontext>\n<answer fraction=\"100\"><text>&lt;あ&gt;</text></answer></question>\n<question/>\n</quiz>\n",
    "<quiz>\n<question><text>q</text></question>\n</quiz>\n<!DOCTYPE x>\n",
    "<quiz>\n<question><text>2&times;3</text></question>\n</quiz>\n",
    "<quiz>\n  stray <question/>\n</quiz>\n",
    "<quiz>\n<question><text>never closed</text>\n",
    "<quiz>\n<question><text>a &b, more than 64 bytes before the declaration and the reference after it\n"
    "<!DOCTYPE x> &d;</text></question>\n</quiz>\n",
};

// Each input read in chunks of 1 to 17 bytes gives what it gives read whole.
template <size_t N>
void ExpectTheSameInEveryChunking(const char* const (&inputs)[N], std::string (*read)(const std::string&, size_t)) {
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    std::string whole = read(input, std::string(input).size());
    for (size_t chunk = 1; chunk <= 17; chunk++) EXPECT_EQ(read(input, chunk), whole) << chunk;
  }
}

TEST(ChunkReaders, CsvRecordsDoNotDependOnTheChunks) {
  ExpectTheSameInEveryChunking(kSheets, ReadCsvIn);
  // What the reader keeps, and where a problem is.
  EXPECT_EQ(ReadCsvIn(kSheets[1], 1000),
            "1:a cell longer th(32)|1:(0)|1:quoted, with a c(20)|1:\n\n(2)|more 0\n"
            "4:(0)|4:(0)|4:(0)|4:(0)|more 4\n");
  EXPECT_EQ(ReadCsvIn(kSheets[2], 1000), "error at 1: 引用符「\"」が閉じられていません。");
}

TEST(ChunkReaders, MoodleQuestionsDoNotDependOnTheChunks) {
  ExpectTheSameInEveryChunking(kBanks, ReadMoodleIn);
  EXPECT_EQ(ReadMoodleIn(kBanks[0], 1000),
            "4: <question type=\"category\"><category><text>$course$</text></category></question>\n"
            "5: <question type=\"multichoice\" x='>'><questiontext><text><![CDATA[<p>a &amp; </question> b</p>]]>"
            "</text></questiontext>\n<answer fraction=\"100\"><text>&lt;あ&gt;</text></answer></question>\n"
            "7: <question/>\nquiz at 3");
  EXPECT_EQ(ReadMoodleIn(kBanks[1], 1000), std::string("2: <question><text>q</text></question>\nproblem at 4: ") +
                                               kNoDeclarations);
  EXPECT_EQ(ReadMoodleIn(kBanks[2], 1000).find("problem at 2: XML にない実体参照 &times; があります。"), 0u);
}

}  // namespace
