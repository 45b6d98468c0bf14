// Fuzz target: import-csv's core on a sheet in memory, fed in chunks of a
// size the input's first byte picks (importsupport.h): the same exit code
// and diagnostics whatever the chunks, and a question file that `check`
// passes and that loads back to the imported questions.
#include "tests/fuzz/importsupport.h"
#include "tools/vantorel-questions/imports.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CheckImport(ReadCsvQuestions, data, size);
  return 0;
}
