// Reading programdata.txt: line pieces, the question count, header lookup by
// number and the choice-line scan. How to read: the text-mode rules live in
// one place (the piece reader in questionfile.cpp), which every reader here
// goes through; it takes the stream in blocks, not a byte at a time.
#pragma once

#include <cstdio>

enum {
  QUESTION_LINE_SIZE = 1024,  // every reader's strText
  CHOICE_TEXT_SIZE = 101,     // one choice text or picture name and its zero
  CHOICE_FIELDS = 10,         // texts one choice line can hold
  MAX_QUESTIONS = 999         // a run asks at most this many (its order table)
};

// The byte that ends the file's text, as in a text-mode read (Ctrl-Z): the
// readers see nothing after it.
enum { END_OF_TEXT = 0x1A };

// What FindQuestionHeader finds, the kind of question whose header it is.
enum HeaderKind { NO_HEADER = 0, TEXT_HEADER = 1, PICTURE_HEADER = 2 };

// The blanks the scans skip before a number or a name and that end the
// tenth choice: the C locale's white space (space, tab, LF, VT, FF, CR),
// written out so that no locale can make a Shift-JIS byte a blank.
bool IsBlankByte(char c);

// Whether a piece is a header line, which the count counts as a question:
// its first byte is '#' (a text question) or '$' (a picture question).
bool IsHeaderLine(const char* line);

// Whether ScanHeaderLine's result for a header line is a complete header:
// three numbers for '#', and the picture's name as well for '$'.
bool IsCompleteHeader(const char* line, int fields);

// Name of the current picture; written only by FindQuestionHeader.
extern char strBitmap[CHOICE_TEXT_SIZE];

// Opens the question file for ReadQuestionLine (in binary: the text-mode
// rules are ours, so Windows and Linux read the same pieces). Only a regular
// file is opened, and without waiting: a folder, a FIFO, a device or anything
// else gives NULL, as a file that cannot be opened does. The stream is
// unbuffered: the readers here take it in blocks of their own, so every pass
// reads what the file holds at that moment.
FILE* OpenQuestionFile(const char* name);

// Reads the next piece of at most 1023 bytes, its LF included, into
// strText[QUESTION_LINE_SIZE] and terminates it. CR LF reads as LF (one byte
// of the 1023), a lone CR stays, 0x1A ends the text until the stream is
// rewound, a zero byte is stored as read (so it ends the piece's text).
// Returns strText, or NULL at the end, leaving strText as it was. The
// stream is left right after the piece, so a caller may go on with the C
// library's own calls (rewind, fseek) between reads.
char* ReadQuestionLine(char* strText, FILE* fp);

// Counts the pieces whose first byte is '#' or '$', then rewinds fp.
int CountQuestions(FILE* fp);

// The number of questions a run asks: CountQuestions, at most MAX_QUESTIONS
// (a longer file runs its first ones). Rewinds fp.
int CountAskedQuestions(FILE* fp);

// Reads a header line as the lookup does, "#%d,%d,%d" or "$%d,%d,%d,%100s"
// by its first byte, into no, itemnum, correctnum and, for '$', name. Returns
// the fields read: 0 to 3, or 4 when a picture header's name was read. Fields
// not read keep their values. *stop is the offset in line where the reading
// ended (the byte that stopped it, or the end of the name).
int ScanHeaderLine(const char* line, int& no, int& itemnum, int& correctnum, char* name,
                   int* stop);

// Rewinds fp and finds the first header line carrying number, leaving fp at
// the line after it. Returns a HeaderKind: TEXT_HEADER or PICTURE_HEADER for
// a complete header, NO_HEADER for none or an incomplete one. itemnum and correctnum are written at every header
// line passed; strBitmap at every picture header read as far as its name.
// A number outside 32 bits is not read: the line's reading stops there.
// When line is given, *line is the number (from 1) of the piece the lookup
// stopped at, or 0 when it read to the end.
int FindQuestionHeader(int number, int& itemnum, int& correctnum, FILE* fp, int* line = NULL);

// Scans one choice line into strItem[0..9] (each CHOICE_TEXT_SIZE bytes) and
// returns the field count, 0 to 10. Fields 1 to 9 end at a comma or LF; the
// tenth skips blanks and ends at a blank. Slots past the count are untouched.
// When stop is given, *stop is the offset in line where the reading ended:
// the byte after the last text read, or after the comma that followed it.
int ScanChoiceLine(const char* line, char (*strItem)[CHOICE_TEXT_SIZE], int* stop = NULL);
