// shuffle and subset on small question files: every block comes out with its
// bytes, only its header's number changed, numbered 1 to N, in a file the
// checker passes; a seed repeats an order; a file the quiz would not run
// through is refused and nothing is written.
#include "runchecker.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// The blocks of a question file, each as stored: its header line (one that
// begins with # or $) and as many lines as its counts promise. A last line
// without a line end is given the one of the line before it, as the tools do.
std::vector<std::string> Blocks(const std::string& file) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < file.size();) {
    size_t lf = file.find('\n', at);
    size_t next = lf == std::string::npos ? file.size() : lf + 1;
    lines.push_back(file.substr(at, next - at));
    at = next;
  }
  if (!lines.empty() && lines.back().back() != '\n')
    lines.back() += lines.size() > 1 && lines[lines.size() - 2].size() > 1 &&
                            lines[lines.size() - 2][lines[lines.size() - 2].size() - 2] == '\r'
                        ? "\r\n"
                        : "\n";
  std::vector<std::string> blocks;
  for (size_t i = 0; i < lines.size(); i++) {
    int no, itemnum, correctnum;
    if ((lines[i][0] != '#' && lines[i][0] != '$') ||
        std::sscanf(lines[i].c_str() + 1, "%d,%d,%d", &no, &itemnum, &correctnum) != 3)
      continue;
    size_t end = i + 2 + (correctnum > 0) + (itemnum - correctnum > 0);
    std::string block;
    for (; i < end && i < lines.size(); i++) block += lines[i];
    blocks.push_back(block);
    --i;
  }
  return blocks;
}

// The header's number taken out: "#12,4,2 x" -> "#,4,2 x".
std::string WithoutNumber(const std::string& block) {
  return block.substr(0, 1) + block.substr(block.find(','));
}

std::multiset<std::string> Unnumbered(const std::vector<std::string>& blocks) {
  std::multiset<std::string> set;
  for (const std::string& b : blocks) set.insert(WithoutNumber(b));
  return set;
}

struct FileCase {
  const char* name;
  std::string bytes;  // the input file (CP932, texts mostly ASCII)
};

// Blocks out of order, a picture question, CR LF and LF, blanks after the
// header's commas, a fourth header field, no correct choice, no choice at
// all, a two-byte text, comments between blocks, no line end at the end and
// text after a 0x1A byte.
const FileCase kFiles[] = {
    {"mixed",
     "// a comment\r\n#3,2,1\r\nthird\r\nyes\r\nno\r\n\r\n#1, 4, 2 first block\r\nfirst\r\n2,10\r\n3,7\r\n"
     "comment between\r\n$2,3,1,PIPELINE\r\n\x90\x7D\x82\xCC\r\n\x8B\x4C\x8F\x71\x83\x41\r\nb,c\r\n"
     "#4,2,0\r\nnone\r\n x , y \r\n#5,0,0\r\nonly text\r\n"},
    {"lf_and_no_last_line_end", "#2,1,1\nq2\na\n#1,1,0\nq1\nb"},
    {"end_of_text", "#1,1,1\nq1\na\n#2,1,1\nq2\nb\n\x1A#3,1,1\nnever\nc\n"},
};

// ctest runs the tests at once: each writes files of its own names.
std::string Output(const char* test) { return Path(std::string(test) + "-out.txt"); }

void ExpectSameBlocksRenumbered(const std::string& in, const std::string& outPath, size_t count) {
  std::string out = ReadAll(outPath);
  std::vector<std::string> written = Blocks(out);
  ASSERT_EQ(written.size(), count) << out;
  for (size_t i = 0; i < written.size(); i++) {
    EXPECT_EQ(written[i].find(std::to_string(i + 1) + ","), 1u) << written[i];
  }
  std::multiset<std::string> source = Unnumbered(Blocks(in));
  for (const std::string& b : Unnumbered(written)) EXPECT_EQ(source.count(b), 1u) << b;
  CheckerRun check = RunChecker({"check", outPath});
  EXPECT_EQ(check.exitCode, 0) << check.err;
}

TEST(ShuffleCommand, KeepsEveryBlockAndRenumbersThem) {
  for (const FileCase& c : kFiles) {
    SCOPED_TRACE(c.name);
    std::string in = WriteTempFile("shuffle-in.txt", c.bytes);
    std::string outPath = Output("keeps");
    std::remove(outPath.c_str());
    CheckerRun run = RunChecker({"shuffle", "--seed", "42", in, outPath});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string asRead = c.bytes.substr(0, c.bytes.find('\x1A'));
    size_t blocks = Blocks(asRead).size();
    std::string out = ReadAll(outPath);
    ExpectSameBlocksRenumbered(asRead, outPath, blocks);
    if (c.bytes.back() != '\n') {
      EXPECT_EQ(out.back(), '\n') << "the last block ends its line";
    }
  }
}

TEST(ShuffleCommand, ASeedRepeatsItsOrderAndAnotherSeedChangesIt) {
  std::string file;
  for (int n = 1; n <= 12; n++) file += "#" + std::to_string(n) + ",1,1\nq" + std::to_string(n) + "\na\n";
  std::string in = WriteTempFile("shuffle-twelve.txt", file);
  auto shuffled = [&](const char* seed) {
    EXPECT_EQ(RunChecker({"shuffle", "--seed", seed, in, Output("seed")}).exitCode, 0);
    return ReadAll(Output("seed"));
  };
  std::string first = shuffled("1");
  EXPECT_EQ(shuffled("1"), first);
  EXPECT_NE(shuffled("2"), first);
  EXPECT_NE(first.substr(0, 12), file.substr(0, 12)) << "seed 1 moves question 1";
  // Without a seed the tool tells the one it drew, which repeats the order.
  CheckerRun unseeded = RunChecker({"shuffle", in, Output("seed")});
  ASSERT_EQ(unseeded.exitCode, 0) << unseeded.err;
  size_t at = unseeded.err.find("--seed ");
  ASSERT_NE(at, std::string::npos) << unseeded.err;
  std::string seed = unseeded.err.substr(at + 7, unseeded.err.find(' ', at + 7) - at - 7);
  std::string drawn = ReadAll(Output("seed"));
  EXPECT_EQ(shuffled(seed.c_str()), drawn);
}

TEST(ShuffleCommand, WritesOverItsOwnInput) {
  std::string in = WriteTempFile("shuffle-self.txt", "#1,1,1\nq1\na\n#2,1,1\nq2\nb\n#3,1,1\nq3\nc\n");
  std::string before = ReadAll(in);
  ASSERT_EQ(RunChecker({"shuffle", "--seed", "5", in, in}).exitCode, 0);
  std::string after = ReadAll(in);
  EXPECT_EQ(Unnumbered(Blocks(after)), Unnumbered(Blocks(before)));
}

TEST(SubsetCommand, DrawsDistinctBlocksAndKeepsTheirOrderWhenAsked) {
  const FileCase& c = kFiles[0];
  std::string in = WriteTempFile("subset-in.txt", c.bytes);
  for (const char* keep : {"", "--keep-order"}) {
    SCOPED_TRACE(keep);
    std::vector<std::string> args = {"subset", "--seed", "9"};
    if (*keep) args.push_back(keep);
    args.push_back("3");
    args.push_back(in);
    args.push_back(Output("subset"));
    CheckerRun run = RunChecker(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string out = ReadAll(Output("subset"));
    ExpectSameBlocksRenumbered(c.bytes, Output("subset"), 3);
    if (*keep) {
      // The texts of the blocks name their place in the input: first, PIPELINE's, third...
      std::vector<std::string> order = {"first", "\x90\x7D", "third", "none", "only text"};
      size_t last = 0;
      for (const std::string& b : Blocks(out)) {
        size_t place = 0;
        while (place < order.size() && b.find(order[place]) == std::string::npos) ++place;
        ASSERT_LT(place, order.size()) << b;
        EXPECT_GE(place, last) << out;
        last = place;
      }
    }
  }
}

TEST(SubsetCommand, RefusesWrongCountsAndFilesTheQuizWouldNotRun) {
  std::string good = WriteTempFile("subset-good.txt", "#1,1,1\nq1\na\n#2,1,1\nq2\nb\n");
  std::string bad = WriteTempFile("subset-bad.txt", "#1,1,1\nq1\na\n#3,1,1\nq3\nb\n");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {{"subset", "3", good, Path("never.txt")}, 1, "問題は 2 問しかないので、3 問は選べません。"},
      {{"subset", "0", good, Path("never.txt")}, 2, "使い方: vantorel-questions subset "},
      {{"subset", "two", good, Path("never.txt")}, 2, "使い方: vantorel-questions subset "},
      {{"subset", "--seed", "-1", "1", good, Path("never.txt")}, 2, "使い方: "},
      {{"shuffle", bad, Path("never.txt")}, 1, "クイズが最後まで出題できないので、書き出しません。"},
      {{"shuffle", Path("no-such-file.txt"), Path("never.txt")}, 2, "読めません"},
  };
  for (const Case& c : cases) {
    std::remove(Path("never.txt").c_str());
    CheckerRun run = RunChecker(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(Path("never.txt")), "(no file)");
  }
}

}  // namespace
