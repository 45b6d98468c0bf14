// What the import commands share around their cores: the input file, read
// in chunks, the end of a core (the question limit, nothing written after an
// error), and the question file written and checked.
#include "tools/vantorel-questions/imports.h"

#include "question/questionfile.h"
#include "tools/vantorel-questions/questioncheck.h"

#include <cstdio>

int EndImport(const std::string& path, const std::string& out, const ImportCount& count,
              const char* tooMany) {
  return EndImportAt(path + ":" + std::to_string(count.firstUnaskedLine), out, count.questions, count.errors,
                     tooMany);
}

int EndImportAt(const std::string& place, const std::string& out, int questions, int errors,
                const char* tooMany) {
  if (questions > MAX_QUESTIONS) {
    std::fprintf(stderr, "%s: error: ", place.c_str());
    std::fprintf(stderr, tooMany, questions, MAX_QUESTIONS, MAX_QUESTIONS + 1);
    std::fputc('\n', stderr);
    ++errors;
  }
  if (errors == 0) return VERDICT_RUNS;
  std::fprintf(stderr, "vantorel-questions: %s は書きません (問題ファイルに書けない箇所があります)。\n",
               out.c_str());
  return VERDICT_BOX;
}

int RunImport(const Arguments& args, ImportCore read) {
  if (!IsInputAndOutput(args)) return kUsageError;
  if (RefusesInputAsOutput(args[0], args[1], "入力ファイル")) return VERDICT_UNREADABLE;
  FileChunks file;
  if (!file.Open(args[0])) return CannotRead(args[0]);
  std::vector<QuestionBlock> blocks;
  if (int failed = read(&file, args[0], args[1], &blocks)) return failed;
  return WriteQuestionFile(blocks, args[1]);
}
