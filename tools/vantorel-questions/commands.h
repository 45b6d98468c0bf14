// The subcommands of vantorel-questions, the question author's tool, each in
// the file named after it (check.cpp, import-csv.cpp, ...). Each takes the
// arguments after its own name and returns the process's exit code; main.cpp
// lists them in its table.
#pragma once

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

// What a subcommand returns when its arguments are wrong: main then shows the
// subcommand's usage and ends with exit code 2.
const int kUsageError = -1;

// check [--pictures] FILE...: judges CP932 question files as the quiz reads them.
int RunCheck(const Arguments& args);

// to-cp932 IN OUT: converts a UTF-8 question file to CP932, then checks OUT.
int RunToCp932(const Arguments& args);

// shuffle [--seed N] IN OUT: the questions in a new order, numbered 1 to N.
int RunShuffle(const Arguments& args);

// subset [--seed N] [--keep-order] COUNT IN OUT: COUNT questions drawn at random.
int RunSubset(const Arguments& args);

// import-csv IN.csv OUT: one spreadsheet row a question (text, picture, correct, incorrect).
int RunImportCsv(const Arguments& args);

// import-xlsx IN.xlsx OUT: the first sheet of an Excel workbook, in import-csv's layout.
int RunImportXlsx(const Arguments& args);

// import-moodle IN.xml OUT: the multichoice questions of a Moodle XML file.
int RunImportMoodle(const Arguments& args);

// export-moodle IN OUT.xml: every question as a Moodle XML multichoice question.
int RunExportMoodle(const Arguments& args);

// export-gift IN OUT.gift: every question in Moodle's GIFT format.
int RunExportGift(const Arguments& args);

// sheet [--key] [--seed N] IN OUT.html: a test sheet to print, or its answer key.
int RunSheet(const Arguments& args);
