// What a question file can hold, for the importers: a question brought in
// from elsewhere (UTF-8 texts) is made into a question block in CP932, or
// told, field by field, why it cannot be. The rules are the quiz's reading
// of a block: one line for the text, at most ten choices, choice texts of at
// most 100 bytes separated by single-byte commas, a picture of the catalogue.
#pragma once

#include "tools/vantorel-questions/questionset.h"

#include <string>
#include <vector>

// A question as an importer found it, every text UTF-8.
struct ForeignQuestion {
  std::string text;
  std::string picture;                 // empty: a text question
  std::vector<std::string> correct;    // choice texts
  std::vector<std::string> incorrect;
  // What the file keeps in note lines.
  std::string name;
  std::vector<std::string> feedback;  // paragraphs
  std::vector<std::string> hints;
};

enum QuestionField { FIELD_TEXT, FIELD_PICTURE, FIELD_CORRECT, FIELD_INCORRECT, FIELD_CHOICES, FIELD_NOTES };

// Why one field cannot be written. choice is the index in its list of the
// choice it concerns (-1 for the field as a whole).
struct FieldProblem {
  QuestionField field;
  int choice;
  std::string text;  // in Japanese, UTF-8
  bool warning = false;  // the block is still written (a note's character CP932 lacks)
};

// Makes question number `number` into *block: the texts converted to CP932,
// the picture's name spelled as in the catalogue, the choices of each line
// ordered so that the line reads back as they are (a line may not begin with
// '#' or '$'; the tenth text of a line ends at a blank), and its notes.
// Returns the problems; *block is complete only when there are none but
// warnings.
std::vector<FieldProblem> MakeBlock(const ForeignQuestion& q, int number, QuestionBlock* block);
