// Temporary question files for the question-bank tests.
#include "questionfixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

QuestionFile::QuestionFile(const std::string& bytes) {
  // mkstemp overwrites the six X's in place with the name it picked, so they must stay at the end
  // of the pattern, and it needs a writable buffer closed by a zero byte, hence the copy into
  // name.
  std::string pattern = testing::TempDir() + "vantorel-question-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  // Returning here leaves path_ empty and fp_ null, the two states the destructor tests before it
  // closes or deletes.
  if (fd < 0) {
    ADD_FAILURE() << "cannot create a temporary file from " << pattern;
    return;
  }
  path_ = name.data();
  bool written = write(fd, bytes.data(), bytes.size()) ==
                 static_cast<ssize_t>(bytes.size());
  close(fd);
  if (!written) ADD_FAILURE() << "cannot write " << path_;
  fp_ = OpenQuestionFile(path_.c_str());
  if (fp_ == nullptr) ADD_FAILURE() << "cannot open " << path_;
}

QuestionFile::~QuestionFile() {
  if (fp_ != nullptr) fclose(fp_);
  if (!path_.empty()) unlink(path_.c_str());
}

std::vector<std::string> ReadAllPieces(FILE* fp) {
  std::vector<std::string> pieces;
  char strText[QUESTION_LINE_SIZE];
  while (ReadQuestionLine(strText, fp) != nullptr) pieces.push_back(strText);
  return pieces;
}

std::string Escaped(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size();) {
    size_t run = 1;
    while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
    // Without the unsigned step, a byte such as 0x82 could be negative as a char and print as
    // FFFFFF82.
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
    // Nine equal bytes give a{9} and are skipped together; eight or fewer are spelled out one per
    // turn.
    if (run > 8) {
      out += "{" + std::to_string(run) + "}";
      i += run;
    } else {
      ++i;
    }
  }
  return out;
}
