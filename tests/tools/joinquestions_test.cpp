// The sample's build step (sample/join-questions.cmake): question files joined
// in name order without the developers' notes (lines beginning with //) and
// converted by the checker; a character CP932 lacks, or a file the quiz would
// refuse, stops it and leaves no programdata.txt behind.
#include "runchecker.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

struct Join {
  int status;
  std::string output;  // the programdata.txt written, or "(no file)"
};

Join JoinQuestions(const std::string& folder, const std::string& first, const std::string& second) {
  std::string dir = Path(folder);
  mkdir(dir.c_str(), 0755);
  WriteTempFile(folder + "/1-first.txt", first);
  WriteTempFile(folder + "/2-second.txt", second);
  std::string output = dir + ".programdata.txt";
  std::remove(output.c_str());
  std::string command = std::string("'") + CMAKE_COMMAND_PATH + "' -DQUESTION_DIR='" + dir +
                        "' -DOUTPUT='" + output + "' -DCONVERTER='" + QUESTIONS_TOOL_PATH +
                        "' -P '" + JOIN_QUESTIONS_SCRIPT + "' >/dev/null 2>&1";
  return {std::system(command.c_str()), ReadAll(output)};
}

TEST(JoinQuestions, JoinsInNameOrderAndConverts) {
  Join join = JoinQuestions("join-good", "#1,1,1\n問\n答", "#2,1,1\nq\na\n");
  EXPECT_EQ(join.status, 0);
  EXPECT_EQ(join.output, "#1,1,1\n\x96\xE2\n\x93\x9A\n#2,1,1\nq\na\n");
}

TEST(JoinQuestions, LeavesOutTheDevelopersNotesAndKeepsTheUsers) {
  Join join = JoinQuestions("join-notes", "// for developers\n// more\nfor users\n\n#1,1,1\nq\na\n",
                            "// for developers\n#2,1,1\nq\na\n// at the end\n");
  EXPECT_EQ(join.status, 0);
  EXPECT_EQ(join.output, "for users\n\n#1,1,1\nq\na\n#2,1,1\nq\na\n");
}

TEST(JoinQuestions, StopsWithoutAFileOnWhatTheQuizCannotTake) {
  EXPECT_NE(JoinQuestions("join-e-acute", "#1,1,1\nq\ncafé\n", "").status, 0);
  EXPECT_EQ(JoinQuestions("join-e-acute", "#1,1,1\nq\ncafé\n", "").output, "(no file)");
  Join refused = JoinQuestions("join-refused", "#1,2,1\nq\na\n", "#2,1,1\nq\na\n");
  EXPECT_NE(refused.status, 0);
  EXPECT_EQ(refused.output, "(no file)");
}

}  // namespace
