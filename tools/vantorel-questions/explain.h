// The checker's explanations of what the quiz's loader found: why a header
// line is incomplete, why counts are refused, why a choice line's count is
// not the header's, and what of a choice line the quiz would not show.
// Every fact comes from the question bank's own reading functions.
#pragma once

#include "question/loadquestion.h"

#include <string>
#include <vector>

class SourceMap;

// The longest line, LF not counted, that is read as one piece.
enum { LONGEST_WHOLE_LINE = QUESTION_LINE_SIZE - 2 };

// A line as the header lookup reads it.
struct HeaderFacts {
  bool counted;   // it begins with '#' or '$', so the count takes it for a question
  char kind;      // its first byte
  int fields;     // ScanHeaderLine's result
  int stop;       // where that reading ended
  int no, itemnum, correctnum;
  bool complete;  // three numbers for '#', and the name for '$'
};

HeaderFacts ReadHeaderFacts(const std::string& line);

// Why the lookup takes this header line (of the wanted number) as incomplete.
// column is the file column where the line's piece starts.
std::string ExplainIncompleteHeader(const std::string& line, int column);

// Why the count test refuses these counts.
std::string ExplainCounts(int itemnum, int correctnum);

// A choice line as the loader scanned it.
struct ChoiceLineFacts {
  const BlockLine* line;
  int column;         // file column where its piece starts (1 for a whole line)
  int found;          // field count
  int promised;       // what the header promises
  int stop;           // where the scan ended
  bool atZeroByte;    // it ended at a zero byte inside the line
  std::vector<std::string> texts;  // the texts read
};

ChoiceLineFacts ReadChoiceFacts(const BlockLine& line, int found, int promised,
                                const SourceMap& map);

// Why the field count is not the promised one; what is "正解の選択肢の行" or
// "不正解の選択肢の行".
std::string ExplainChoiceCount(const ChoiceLineFacts& facts, const char* what);

// What of a choice line whose count is right the quiz would not show (a text
// cut at 100 bytes, text after an empty field or after the tenth text's
// blank, commas kept in the tenth text); empty when it shows everything.
std::vector<std::string> ExplainLostChoiceText(const ChoiceLineFacts& facts);
