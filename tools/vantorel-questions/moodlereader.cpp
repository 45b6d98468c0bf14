// The scan of a Moodle XML file that cuts it into its questions.
#include "tools/vantorel-questions/moodlereader.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// Markup that holds no elements, and where it ends.
const char* const kSkipped[][2] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
const size_t kLongestOpening = 9;  // "<![CDATA["

// Outside a question: nesting beyond Moodle's <quiz> and its few levels is no bank.
const size_t kDeepest = 64;

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The characters of an entity's name that the check of references reads.
bool IsNameByte(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

}  // namespace

const char kNoDeclarations[] =
    "DOCTYPE などの <!...> 宣言は読みません (Moodle XML には使われず、実体の定義で大きな文章や別のファイルを"
    "取り込ませるものなので)。";

bool MoodleReader::Fail(int line, const std::string& why) {
  if (!stopped_) {
    problemLine_ = line;
    problem_ = why;
  }
  stopped_ = true;
  return false;
}

void MoodleReader::AdvanceTo(size_t end) {
  for (size_t i = pos_; i < end; i++) line_ += buffer_[i] == '\n';
  pos_ = end;
}

// XML defines five entities; any other needs a DOCTYPE, which is refused,
// and tinyxml2 keeps the reference as text and garbles the text after it.
bool MoodleReader::CheckReferences(size_t from, size_t to) {
  for (size_t at = buffer_.find('&', from); at < to; at = buffer_.find('&', at + 1)) {
    size_t end = at + 1;
    while (end < to && IsNameByte(buffer_[end])) ++end;
    std::string name = buffer_.substr(at + 1, end - at - 1);
    if (end < to && buffer_[end] == ';' && !name.empty() && name != "amp" && name != "lt" && name != "gt" &&
        name != "quot" && name != "apos") {
      int line = line_;
      for (size_t i = pos_; i < at; i++) line += buffer_[i] == '\n';
      return Fail(line, "XML にない実体参照 &" + name + "; があります。HTML の文字参照は「&amp;" + name +
                            ";」と書くか CDATA 区間に入れます (Moodle の書き出しはそうしています)。");
    }
  }
  return true;
}

// The tag from pos_ to end (its '>' included).
bool MoodleReader::Tag(size_t end) {
  if (!CheckReferences(pos_, end)) return false;
  bool closing = buffer_[pos_ + 1] == '/';
  bool empty = !closing && buffer_[end - 2] == '/';
  size_t nameStart = pos_ + (closing ? 2 : 1);
  size_t nameEnd = nameStart;
  while (nameEnd < end && !IsXmlSpace(buffer_[nameEnd]) && buffer_[nameEnd] != '/' && buffer_[nameEnd] != '>')
    ++nameEnd;
  std::string name = buffer_.substr(nameStart, nameEnd - nameStart);
  if (inQuestion_) {
    questionDepth_ += closing ? -1 : empty ? 0 : 1;
    if (questionDepth_ > 0) return true;
    inQuestion_ = false;
    bool go = onQuestion_(buffer_.substr(questionStart_, end - questionStart_), questionLine_);
    if (!go) stopped_ = true;
    return go;
  }
  if (closing) {
    if (open_.empty() || open_.back() != name)
      return Fail(line_, "XML として読めません: 終了タグ </" + name + "> に合う開始タグがありません" +
                             (open_.empty() ? std::string("。") : " (開いているのは <" + open_.back() + ">)。"));
    open_.pop_back();
    rootClosed_ = open_.empty();
    return true;
  }
  if (open_.empty()) {
    if (quizLine_ > 0) return Fail(line_, "XML として読めません: </quiz> の後に要素があります。");
    if (name != "quiz") return Fail(1, "Moodle XML の <quiz> がありません。");
    quizLine_ = line_;
    // <quiz/>: a bank without questions, closed as it opens.
    if (empty) rootClosed_ = true;
  }
  if (open_.size() == 1 && name == "question") {
    inQuestion_ = true;
    questionStart_ = pos_;
    questionLine_ = line_;
    questionDepth_ = 0;
    return Tag(end);
  }
  if (open_.size() >= kDeepest) return Fail(line_, "XML として読めません: 要素の入れ子が深すぎます。");
  if (!empty) open_.push_back(name);
  return true;
}

bool MoodleReader::Scan(bool atEnd) {
  if (stopped_) return false;
  if (!started_) {
    if (buffer_.size() < 3 && !atEnd) return true;
    started_ = true;
    if (buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
  }
  for (;;) {
    size_t next = buffer_.find_first_of("<&", pos_);
    if (!inQuestion_) {
      // Between the questions: white space only (references are checked at the '&').
      size_t to = next == std::string::npos ? buffer_.size() : next;
      for (size_t i = pos_; i < to; i++) {
        if (!IsXmlSpace(buffer_[i])) {
          AdvanceTo(i);
          return Fail(line_, open_.empty() ? "XML として読めません: 要素の外に文字があります。"
                                           : "XML として読めません: <" + open_.back() + "> の中に、問題の外の文字があります。");
        }
      }
    }
    if (next == std::string::npos) {
      AdvanceTo(buffer_.size());
      break;
    }
    AdvanceTo(next);
    if (buffer_[pos_] == '&') {
      // This reference alone, its name and the byte after it: a later one
      // is checked where it stands, after the markup before it.
      size_t end = pos_ + 1;
      while (end < buffer_.size() && IsNameByte(buffer_[end])) ++end;
      if (end == buffer_.size() && !atEnd) break;
      if (!CheckReferences(pos_, std::min(end + 1, buffer_.size()))) return false;
      AdvanceTo(pos_ + 1);
      continue;
    }
    if (buffer_.size() - pos_ < kLongestOpening && !atEnd) break;
    const char* close = nullptr;
    for (const auto& skipped : kSkipped)
      if (buffer_.compare(pos_, std::strlen(skipped[0]), skipped[0]) == 0) close = skipped[1];
    size_t end;
    if (close != nullptr) {
      end = buffer_.find(close, pos_);
      if (end == std::string::npos) {
        if (atEnd) return Fail(line_, std::string("XML として読めません: 「") + close + "」で閉じられていない区間があります。");
        break;
      }
      AdvanceTo(end + std::strlen(close));
      continue;
    }
    if (buffer_.compare(pos_, 2, "<!") == 0) return Fail(line_, kNoDeclarations);
    // A tag: up to its '>', which a quoted attribute value may hold.
    char quote = 0;
    for (end = pos_ + 1; end < buffer_.size(); end++) {
      char c = buffer_[end];
      if (quote != 0) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    if (end == buffer_.size()) {
      if (atEnd) return Fail(line_, "XML として読めません: タグが「>」で閉じられていません。");
      break;
    }
    if (!Tag(end + 1)) return false;
    AdvanceTo(end + 1);
  }
  // Keep only what a question still needs.
  size_t keep = inQuestion_ ? questionStart_ : pos_;
  if (buffer_.size() - keep > kQuestionBytes)
    return Fail(inQuestion_ ? questionLine_ : line_, "問題が " + std::to_string(kQuestionBytes >> 20) +
                                                         " MiB を超えていて、大きすぎます。");
  if (keep > 0) {
    buffer_.erase(0, keep);
    pos_ -= keep;
    if (inQuestion_) questionStart_ = 0;
  }
  return true;
}

bool MoodleReader::Feed(const std::string& chunk) {
  buffer_ += chunk;
  return Scan(false);
}

bool MoodleReader::Finish() {
  if (!Scan(true)) return false;
  if (inQuestion_) {
    // Never closed: tinyxml2 says what is wrong with it.
    inQuestion_ = false;
    if (!onQuestion_(buffer_.substr(questionStart_), questionLine_)) return false;
    return Fail(questionLine_, "XML として読めません: <question> が閉じられていません。");
  }
  if (quizLine_ == 0) return Fail(1, "Moodle XML の <quiz> がありません。");
  if (!rootClosed_) return Fail(line_, "XML として読めません: 要素 <" + open_.back() + "> の終了タグがありません。");
  return true;
}
