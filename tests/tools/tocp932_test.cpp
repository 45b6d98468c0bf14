// vantorel-questions to-cp932: the same bytes as iconv's own CP932, a BOM
// dropped, line ends kept, the result checked; and a text CP932 cannot hold
// refused by line, column and character, with no output file at all.
#include "runchecker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// iconv's own conversion of a file, the reference for ours.
std::string IconvCp932(const std::string& path) {
  std::string out = path + ".iconv";
  // Single quotes let a path hold spaces for the shell; a path with a single quote in it would
  // break the command.
  std::string command = std::string("'") + ICONV_PATH + "' -f UTF-8 -t CP932 '" + path + "' >'" +
                        out + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::string bytes = ReadAll(out);
  std::remove(out.c_str());
  return bytes;
}

// Question 1 mixes CR LF and LF, and the last line has no line end, so a tool that evened them out
// would differ from iconv. The counts fit the lines: 4 choices with 2 correct take two choice
// lines, 1 choice with 1 correct takes one.
const std::string kUtf8Questions =
    "; 例題\r\n"
    "#1,4,2\r\n"
    "次のうち、偶数であるものをすべて選べ。～①Ⅱ￢\r\n"
    "2,10\r\n"
    "3,7\n"
    "$2,1,1,PIPELINE\n"
    "ｶﾀｶﾅの問題\n"
    "はい";

TEST(ToCp932, GivesIconvsBytesKeepingLineEnds) {
  std::string in = WriteTempFile("utf8-questions.txt", kUtf8Questions);
  std::string out = std::string(TEST_OUTPUT_DIR) + "/utf8-questions.cp932";
  // Without this, a file left by an earlier run could pass for this run's output.
  std::remove(out.c_str());
  CheckerRun run = RunChecker({"to-cp932", in, out});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "") << "the converted file passes the check";
  EXPECT_EQ(ReadAll(out), IconvCp932(in));
}

TEST(ToCp932, DropsAByteOrderMark) {
  std::string in = WriteTempFile("bom-questions.txt", "\xEF\xBB\xBF" + kUtf8Questions);
  // The reference comes from a copy without the mark, so iconv never has to convert it.
  std::string plain = WriteTempFile("plain-questions.txt", kUtf8Questions);
  std::string out = std::string(TEST_OUTPUT_DIR) + "/bom-questions.cp932";
  CheckerRun run = RunChecker({"to-cp932", in, out});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadAll(out), IconvCp932(plain));
}

TEST(ToCp932, ChecksTheResult) {
  std::string in = WriteTempFile("broken-utf8.txt", "#1,2,1\nもんだい\nこたえ\n");
  std::string out = std::string(TEST_OUTPUT_DIR) + "/broken-utf8.cp932";
  CheckerRun run = RunChecker({"to-cp932", in, out});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(out + ":4: error: 問題 1: 「不正解項目数がデータと一致しません」"),
            std::string::npos)
      << run.err;
}

struct Refused {
  const char* name;
  std::string bytes;
  const char* diagnostic;  // after "IN:"
};

// GoogleTest finds this by argument type and prints the case's name instead of the struct's raw
// bytes.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

const Refused kRefused[] = {
    {"character_outside_cp932", "#1,1,1\nq\nCafé au lait\n",
     "3: error: 4 文字目の「é」(U+00E9) は CP932 にない文字です。"},
    {"emoji_after_kanji", "#1,1,1\n問題😀\na\n", "2: error: 3 文字目の「😀」(U+1F600) は CP932 にない文字です。"},
    {"bytes_that_are_no_utf8", "#1,1,1\nq\xFF\na\n", "2: error: 2 文字目のバイト 0xFF は UTF-8 の文字になりません。"},
    {"already_cp932", "#1,1,1\n\x96\xE2\x91\xE8\na\n",
     "1: error: UTF-8 のファイルではありません。CP932 で書かれているようなので"},
};

class RefusedTest : public testing::TestWithParam<Refused> {};

TEST_P(RefusedTest, NamesTheCharacterAndWritesNoFile) {
  const Refused& c = GetParam();
  std::string in = WriteTempFile(std::string(c.name) + ".txt", c.bytes);
  std::string out = Path(std::string(c.name) + ".cp932");
  // Removed first, so that "(no file)" below speaks of this run.
  std::remove(out.c_str());
  CheckerRun run = RunChecker({"to-cp932", in, out});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find(in + ":" + c.diagnostic), std::string::npos) << run.err;
  EXPECT_EQ(ReadAll(out), "(no file)");
}

// Test names take only letters, digits and underscores, so the names in kRefused must keep to
// these.
INSTANTIATE_TEST_SUITE_P(Texts, RefusedTest, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<Refused>& info) {
                           return std::string(info.param.name);
                         });

TEST(ToCp932, LeavesAnEarlierOutputFileAsItWas) {
  std::string in = WriteTempFile("refused-again.txt", "#1,1,1\nq\né\n");
  // A tool that emptied its output before the conversion had succeeded would lose these contents.
  std::string out = WriteTempFile("refused-again.cp932", "earlier contents\n");
  CheckerRun run = RunChecker({"to-cp932", in, out});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(ReadAll(out), "earlier contents\n");
}

}  // namespace
