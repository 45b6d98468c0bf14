// Judging one question file as a run of the quiz would: every question the
// run asks is loaded by the quiz's own LoadQuestion, and every test it fails
// is reported at the line it concerns, with what the quiz would show.
#pragma once

#include <string>

enum Verdict {
  VERDICT_RUNS = 0,      // a run reaches the summary without an error box
  VERDICT_BOX = 1,       // an error box would end the run (or the file is not CP932)
  VERDICT_UNREADABLE = 2 // the file cannot be read
};

// Checks the file, writing diagnostics to stderr and, with listPictures, the
// picture of every picture question to stdout. Returns a Verdict.
int CheckQuestionFile(const std::string& path, bool listPictures);
