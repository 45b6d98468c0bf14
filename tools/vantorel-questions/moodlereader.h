// Moodle XML read one <question> element at a time, so that the memory a
// file takes is bounded by its largest question, not by the file. The file's
// chunks are scanned as XML's markup goes (tags, comments, CDATA sections,
// processing instructions); what lies between the questions is checked here
// (one <quiz> root, its tags matched), and so is what tinyxml2 would take
// wrongly anywhere: a DOCTYPE or other declaration, and a reference to an
// entity XML does not define. Each question's bytes, with the line they
// start on, go to a callback that parses them with tinyxml2.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Why a DOCTYPE, or any other <!...> declaration, is refused.
extern const char kNoDeclarations[];

class MoodleReader {
 public:
  // The most bytes a question element, or any one piece of markup, may take.
  static const size_t kQuestionBytes = 4 << 20;

  // onQuestion(bytes, line) returns false to stop the reading.
  explicit MoodleReader(std::function<bool(const std::string&, int)> onQuestion)
      : onQuestion_(std::move(onQuestion)) {}

  // false when the reading stopped: a problem (problemLine() and problem()),
  // or the callback said so.
  bool Feed(const std::string& chunk);
  // The end of the file.
  bool Finish();

  int problemLine() const { return problemLine_; }
  const std::string& problem() const { return problem_; }
  int quizLine() const { return quizLine_; }

 private:
  bool Scan(bool atEnd);
  void AdvanceTo(size_t end);
  bool Fail(int line, const std::string& why);
  bool CheckReferences(size_t from, size_t to);
  bool Tag(size_t end);

  std::function<bool(const std::string&, int)> onQuestion_;
  std::string buffer_;
  size_t pos_ = 0;        // the next byte of buffer_ to scan
  int line_ = 1;          // the line of buffer_[pos_]
  bool started_ = false;  // a BOM was looked for
  bool stopped_ = false;
  std::vector<std::string> open_;  // the open elements outside a question
  int quizLine_ = 0;
  bool rootClosed_ = false;
  bool inQuestion_ = false;
  size_t questionStart_ = 0;  // in buffer_
  int questionLine_ = 0;
  int questionDepth_ = 0;     // elements open inside the question, itself included
  int problemLine_ = 0;
  std::string problem_;
};
