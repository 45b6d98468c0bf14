// A question's notes: its name, its explanation (the general feedback an LMS
// shows after the answer) and its hints, which the quiz has no place for but
// the author's tool keeps. They stand in the question file as note lines
// after the question's block, where the quiz passes over them:
//
//   ;name: 偶数の問題
//   ;feedback: 2 で割り切れる数が偶数です。
//   ;hint: 2 で割ってみましょう。
//
// A note line begins with ";", so the quiz never counts it as a question or
// looks it up as a header, and it stands between blocks, where every line
// that does not begin with "#" or "$" is ignored. Each ";feedback:" line is
// one paragraph, each ";hint:" line one hint; a text longer than one line
// can hold (1022 bytes, the longest line the quiz reads whole) goes on in
// ";KEY+:" lines, joined to it as they stand. Texts are CP932, and "&" is
// written as it is: the quiz never shows a note.
#pragma once

#include <string>
#include <vector>

struct QuestionNotes {
  std::string name;                   // the question's name in an LMS's bank, or ""
  std::vector<std::string> feedback;  // the explanation's paragraphs
  std::vector<std::string> hints;
  bool empty() const { return name.empty() && feedback.empty() && hints.empty(); }
  bool operator==(const QuestionNotes& o) const {
    return name == o.name && feedback == o.feedback && hints == o.hints;
  }
};

enum NoteKind { NOTE_NAME, NOTE_FEEDBACK, NOTE_HINT };

struct NoteLine {
  NoteKind kind;
  bool continued;    // ";KEY+:": goes on with the text above it
  std::string text;  // after the ": ", without the line end
};

// Whether a stored line (its line end, CR LF or LF, may follow) is a note
// line, read into *note.
bool ReadNoteLine(const std::string& line, NoteLine* note);

// Adds a note line's text to the notes it belongs to.
void AddNoteLine(const NoteLine& line, QuestionNotes* notes);

// The note lines of notes, each ending with lineEnd and none longer than
// the quiz reads whole.
std::string NoteLines(const QuestionNotes& notes, const std::string& lineEnd);

// Where the note lines of a file stand. spans: the first and the last file
// line of each question's block, with its number. A note line belongs to
// the question whose block ends last above it, unless a line beginning with
// "#" or "$" stands between (another question's header, or a line the quiz
// counts as one); one within a block is read by the quiz as a block line.
struct BlockSpan {
  int first, last;  // file lines, from 1
  int question;
};
struct PlacedNote {
  int line;        // file line, from 1
  int question;    // the question it belongs to, 0 for none
  bool inBlock;    // the quiz reads it as a line of question's block
  NoteLine note;
};
std::vector<PlacedNote> PlaceNotes(const std::vector<std::string>& lines, const std::vector<BlockSpan>& spans);
