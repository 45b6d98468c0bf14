// Writing a whole output file so that no reader ever sees part of it: the
// bytes go to a temporary name beside it, which is then renamed. And what a
// command says when a file cannot be read or written.
#pragma once

#include <string>

// false, with errno set and no file left behind, when it cannot be written.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// WriteWholeFile for a command's output: 0, or 2 (the exit code of an I/O
// error) after saying on stderr why the file could not be written.
int WriteOutputFile(const std::string& path, const std::string& bytes);

// Says on stderr why path could not be read (errno) and returns 2.
int CannotRead(const std::string& path);
