// Note lines: reading one, gathering them into a question's notes, writing
// notes as lines the quiz reads whole, and finding the question each note
// line of a file belongs to.
#include "tools/vantorel-questions/notes.h"

#include "question/questionfile.h"

#include <algorithm>

namespace {

const char* const kKeys[] = {"name", "feedback", "hint"};

// The longest line the quiz reads as one piece, before its line end.
const size_t kLongestLine = QUESTION_LINE_SIZE - 2;

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The most bytes of text from `at` that fit in room without cutting a
// two-byte character (at least one character, so that the writing goes on).
size_t FittingBytes(const std::string& text, size_t at, size_t room) {
  size_t n = 0;
  while (at + n < text.size()) {
    size_t step = IsLeadByte(static_cast<unsigned char>(text[at + n])) && at + n + 1 < text.size() ? 2 : 1;
    if (n + step > room && n > 0) break;
    n += step;
  }
  return n;
}

void AddLines(NoteKind kind, const std::string& text, const std::string& lineEnd, std::string* out) {
  std::string key = kKeys[kind];
  size_t at = 0;
  bool first = true;
  do {
    std::string prefix = ";" + key + (first ? "" : "+") + ": ";
    size_t n = FittingBytes(text, at, kLongestLine - prefix.size());
    *out += prefix + text.substr(at, n) + lineEnd;
    at += n;
    first = false;
  } while (at < text.size());
}

}  // namespace

bool ReadNoteLine(const std::string& stored, NoteLine* note) {
  std::string line = stored;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty() || line[0] != ';') return false;
  for (int kind = NOTE_NAME; kind <= NOTE_HINT; kind++) {
    std::string key = kKeys[kind];
    if (line.compare(1, key.size(), key) != 0) continue;
    size_t at = 1 + key.size();
    bool continued = at < line.size() && line[at] == '+';
    if (continued) ++at;
    if (at >= line.size() || line[at] != ':') continue;
    ++at;
    if (at < line.size() && line[at] == ' ') ++at;
    *note = {static_cast<NoteKind>(kind), continued, line.substr(at)};
    return true;
  }
  return false;
}

void AddNoteLine(const NoteLine& line, QuestionNotes* notes) {
  switch (line.kind) {
    case NOTE_NAME:
      // A question has one name; a second line goes on with it.
      notes->name += line.text;
      break;
    case NOTE_FEEDBACK:
    case NOTE_HINT: {
      std::vector<std::string>& texts = line.kind == NOTE_FEEDBACK ? notes->feedback : notes->hints;
      if (line.continued && !texts.empty()) texts.back() += line.text;
      else texts.push_back(line.text);
      break;
    }
  }
}

std::string NoteLines(const QuestionNotes& notes, const std::string& lineEnd) {
  std::string out;
  if (!notes.name.empty()) AddLines(NOTE_NAME, notes.name, lineEnd, &out);
  for (const std::string& paragraph : notes.feedback) AddLines(NOTE_FEEDBACK, paragraph, lineEnd, &out);
  for (const std::string& hint : notes.hints) AddLines(NOTE_HINT, hint, lineEnd, &out);
  return out;
}

std::vector<PlacedNote> PlaceNotes(const std::vector<std::string>& lines, const std::vector<BlockSpan>& spans) {
  std::vector<BlockSpan> byLine = spans;
  std::sort(byLine.begin(), byLine.end(), [](const BlockSpan& a, const BlockSpan& b) { return a.first < b.first; });
  std::vector<PlacedNote> placed;
  int owner = 0;
  size_t next = 0;  // the next span in file order
  for (int line = 1; line <= static_cast<int>(lines.size()); line++) {
    const std::string& stored = lines[line - 1];
    const BlockSpan* within = nullptr;
    while (next < byLine.size() && byLine[next].last < line) owner = byLine[next++].question;
    if (next < byLine.size() && byLine[next].first <= line) within = &byLine[next];
    NoteLine note;
    if (within != nullptr) {
      if (ReadNoteLine(stored, &note)) placed.push_back({line, within->question, true, note});
    } else if (IsHeaderLine(stored.c_str())) {
      owner = 0;
    } else if (ReadNoteLine(stored, &note)) {
      placed.push_back({line, owner, false, note});
    }
  }
  return placed;
}
