// Fuzz target: import-moodle's core, with its HTML to text, on a Moodle XML
// file in memory, fed in chunks of a size the input's first byte picks
// (importsupport.h): the same exit code and diagnostics whatever the chunks,
// and a question file that `check` passes and that loads back to the
// imported questions.
#include "tests/fuzz/importsupport.h"
#include "tools/vantorel-questions/imports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckImport(ReadMoodleQuestions, data, size);
  return 0;
}
