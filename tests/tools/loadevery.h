// Every question of a file as the quiz's own loader reads it, for the tests
// that compare what the author's tool wrote with what it read.
#pragma once

#include "question/loadquestion.h"

#include <string>
#include <vector>

// Loads questions 1 to the asked count, each expected to load; an empty list
// when the file cannot be opened.
std::vector<Question> LoadEveryQuestion(const std::string& path);
