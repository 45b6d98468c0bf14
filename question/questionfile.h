// Reading programdata.txt: line pieces, the question count, header lookup by
// number and the choice-line scan. How to read: ReadQuestionLine is the one
// place where the text-mode rules live; everything else reads through it.
#pragma once

#include <cstdio>

enum {
  QUESTION_LINE_SIZE = 1024,  // every reader's strText
  CHOICE_TEXT_SIZE = 101,     // one choice text or picture name and its zero
  CHOICE_FIELDS = 10          // texts one choice line can hold
};

// Name of the current picture; written only by FindQuestionHeader.
extern char strBitmap[CHOICE_TEXT_SIZE];

// Opens the question file for ReadQuestionLine (in binary: the text-mode
// rules are ours, so Windows and Linux read the same pieces).
FILE* OpenQuestionFile(const char* name);

// Reads the next piece of at most 1023 bytes, its LF included, into
// strText[QUESTION_LINE_SIZE] and terminates it. CR LF reads as LF, 0x1A ends
// the text until the stream is rewound. Returns strText, or NULL at the end.
char* ReadQuestionLine(char* strText, FILE* fp);

// Counts the pieces whose first byte is '#' or '$', then rewinds fp.
int CountQuestions(FILE* fp);

// Finds the first header line carrying number. 1: complete text header,
// 2: complete picture header (strBitmap holds its name), 0: none or incomplete.
// itemnum and correctnum are written at every header line passed.
int FindQuestionHeader(int number, int& itemnum, int& correctnum, FILE* fp);

// Scans one choice line into strItem[0..9] (each CHOICE_TEXT_SIZE bytes) and
// returns the field count, 0 to 10.
int ScanChoiceLine(const char* line, char (*strItem)[CHOICE_TEXT_SIZE]);
