// The question box's "&": the quiz shows a question text in a static
// control, which takes a single "&" as the mark of an underlined character
// (hidden itself) and shows "&&" as one "&"; the choice lists show "&" as it
// stands. In CP932 the byte "&" is never the second byte of a character.
#pragma once

#include <string>

// The text the question box shows as `shown`: every "&" doubled.
std::string EscapeAmpersands(const std::string& shown);

// The text as the question box shows it, for the exports: "&&" as "&"; a
// single "&", which the box hides, is kept as the author wrote it.
std::string UnescapeAmpersands(const std::string& text);

// The offset of the first "&" that the box hides (one not doubled), or npos.
size_t FindHiddenAmpersand(const std::string& text);
