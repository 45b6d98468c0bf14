// What the import commands share around their cores: the input file, read
// in chunks, and the question file written and checked.
#include "tools/vantorel-questions/imports.h"

int RunImport(const Arguments& args, ImportCore read) {
  if (!IsInputAndOutput(args)) return kUsageError;
  FileChunks file;
  if (!file.Open(args[0])) return CannotRead(args[0]);
  std::vector<QuestionBlock> blocks;
  if (int failed = read(&file, args[0], args[1], &blocks)) return failed;
  return WriteQuestionFile(blocks, args[1]);
}
