// CP932 text converted to UTF-16 for the W calls, in a buffer of fixed size.
#pragma once

#include <windows.h>

// Room for the longest text the quiz builds (the question box's 1050 bytes)
// with ample margin; a longer text is cut after the last whole character
// that fits.
enum { WIDE_TEXT_SIZE = 2048 };

struct WideText {
  WCHAR text[WIDE_TEXT_SIZE];
};

// The text read as code page 932, as a Japanese Windows's ANSI calls read it
// (a byte that makes no character becomes the code page's default
// character); null stays null.
const WCHAR* Cp932ToWide(const char* text, WideText* out);

// The same for a class or resource name, which may be a number in the
// pointer (an atom, MAKEINTRESOURCE) and is then passed on as it is.
const WCHAR* Cp932NameToWide(const char* name, WideText* out);
