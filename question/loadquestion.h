// Loading one question from the question file, with no window: the header
// lookup, the count test, the question text line, the two choice lines and
// the shuffle, step by step as the quiz makes them. ShowQuestion puts the
// result on screen; the question-file checker judges files by it.
//
// Use: Question q; LoadQuestion(no, fp, &q); then q.failed says which test
// failed (LOAD_DONE: none) and the other fields what was read up to there.
#pragma once

#include "question/questionfile.h"

#include <cstdio>

enum {
  MAX_CHOICES = 10,      // the count test's limit: rows of the choice list
  ITEM_SLOTS = 20,       // the incorrect-choices scan starts at slot 9 at the latest
  SHUFFLE_SWAPS = 1000,  // two draws each, whatever the number of choices
  // wsprintfA writes at most this many bytes into the question box's text.
  QUESTION_BOX_TEXT = 1023
};

// The test that failed, in the order loading makes them, or LOAD_DONE.
enum LoadStep {
  LOAD_HEADER,          // no header line carries the number, or the first is incomplete
  LOAD_COUNTS,          // more than 10 choices, fewer than the correct ones, or negative
  LOAD_CORRECT_LINE,    // the correct-choices line's field count is not correctnum
  LOAD_INCORRECT_LINE,  // the incorrect-choices line's is not itemnum - correctnum
  LOAD_DONE
};

// One line of the question block as read.
struct BlockLine {
  int line;                          // its piece number in the file, from 1; 0: not read
  bool missing;                      // the file ended before it (strText is then empty)
  char strText[QUESTION_LINE_SIZE];  // the piece, zero-terminated
};

struct Question {
  int failed;      // a LoadStep
  int kind;        // FindQuestionHeader's result, a HeaderKind
  int headerLine;  // piece where the lookup stopped; 0 when no line carries the number
  int itemnum;     // the header's counts (meaningful when kind is not 0)
  int correctnum;
  char strBitmap[CHOICE_TEXT_SIZE];  // strBitmap after the lookup: a picture question's picture
  BlockLine text;                    // the question text line
  BlockLine correct;                 // the correct-choices line (correctnum > 0)
  BlockLine incorrect;               // the incorrect-choices line (itemnum - correctnum > 0)
  int correctFound;                  // field counts of the two choice lines as scanned
  int incorrectFound;
  char strItem[ITEM_SLOTS][CHOICE_TEXT_SIZE];  // correct texts first, then incorrect ones
  char b[MAX_CHOICES];                         // per slot: 1 correct, 0 incorrect
  int disp[MAX_CHOICES];    // row p shows strItem[disp[p]] (LOAD_DONE only)
  int answer[MAX_CHOICES];  // answer[p] = b[disp[p]] for the first itemnum rows
};

// Reads question number no from fp into *q, stopping at the first failed
// test, as a run of the quiz would. Reading is all it does besides what the
// lookup does (strBitmap); when every test passes and there is at least one
// choice, it shuffles with 2000 draws of rand(). Returns q->failed.
int LoadQuestion(int no, FILE* fp, Question* q);
