// Small question files for the question-bank tests: bytes written to a
// temporary file and opened the way the quiz opens programdata.txt.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "question/questionfile.h"

class QuestionFile {
 public:
  explicit QuestionFile(const std::string& bytes);
  ~QuestionFile();
  QuestionFile(const QuestionFile&) = delete;
  QuestionFile& operator=(const QuestionFile&) = delete;

  FILE* fp() const { return fp_; }
  // Where the file is, for a test that changes it while it stays open.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  FILE* fp_ = nullptr;
};

// Every piece ReadQuestionLine returns from the current position to the end,
// as C strings.
std::vector<std::string> ReadAllPieces(FILE* fp);

// Bytes with control and non-ASCII bytes spelled \xNN and long runs of one
// byte shortened to x{count}, for failure messages.
std::string Escaped(const std::string& bytes);
