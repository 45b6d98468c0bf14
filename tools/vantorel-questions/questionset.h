// A question file as the author's tool reads and writes it: the questions a
// run of the quiz asks, each as the quiz's own loader read it and as its
// lines stand in the file, and the writing of new question blocks.
#pragma once

#include "tools/vantorel-questions/notes.h"

#include <string>
#include <vector>

struct QuestionBlock {
  int number = 0;            // the number its header carries
  int line = 0;              // the file line of its header (0: made by an import)
  bool picture = false;      // a picture question ('$' header)
  std::string pictureName;   // picture questions only
  std::string text;          // the question text line, without its line end
  std::vector<std::string> correct;    // choice texts in file order
  std::vector<std::string> incorrect;
  // The block's lines as stored, header first, each with its line end (the
  // last line of a file may have none). Empty for a block made by an import.
  std::vector<std::string> stored;
  // Its name, explanation and hints: read from the note lines after the
  // block, or brought in by an import.
  QuestionNotes notes;
  // Those note lines as stored, each with its line end.
  std::vector<std::string> storedNotes;
};

// Every text is CP932, as in the file.
struct QuestionSet {
  std::vector<QuestionBlock> blocks;  // in the order the quiz asks them: 1 to N
  std::string lineEnd = "\r\n";       // "\n" when the file's first line ends so
  int notAsked = 0;                   // questions past the ones a run asks
};

// The block's stored lines with its header renumbered: the kind byte and the
// new number, then the header's bytes from the comma after the old number on;
// then its stored note lines.
std::string RenumberedBlock(const QuestionBlock& block, int number, const std::string& lineEnd);

// A block written anew from its texts: "#n,choices,correct" or
// "$n,choices,correct,NAME", the text line, the choice lines joined by
// commas, then the note lines of its notes.
std::string FormattedBlock(const QuestionBlock& block, int number, const std::string& lineEnd);

// For the commands that read a question file: checks it as `check` does
// (its diagnostics go to stderr) and reads it. Returns 0, or the exit code
// when the quiz would not run through it or it cannot be read.
int ReadCheckedQuestionSet(const std::string& path, QuestionSet* set);

// The question file the importers write: the blocks made anew, numbered 1
// to N in their order with an empty line between, CR LF line ends.
std::string QuestionFileBytes(const std::vector<QuestionBlock>& blocks);

// For the importers: writes QuestionFileBytes to path, then checks the file
// as `check` does. Returns the exit code.
int WriteQuestionFile(const std::vector<QuestionBlock>& blocks, const std::string& path);
