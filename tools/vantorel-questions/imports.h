// The importers' cores, apart from their files: the questions of a CSV sheet
// or of a Moodle XML file or an Excel workbook read from a chunk source, for the commands and for
// the fuzz targets, which feed them bytes in memory.
#pragma once

#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/questionset.h"

#include <string>
#include <vector>

// Reads the questions from `in` (called `path` in the diagnostics, which go
// to stderr) into *blocks. Returns 0 when they make a question file, else
// the command's exit code, having said why and that `out` is not written.
int ReadCsvQuestions(ChunkSource* in, const std::string& path, const std::string& out,
                     std::vector<QuestionBlock>* blocks);
int ReadMoodleQuestions(ChunkSource* in, const std::string& path, const std::string& out,
                        std::vector<QuestionBlock>* blocks);
int ReadXlsxQuestions(ChunkSource* in, const std::string& path, const std::string& out,
                      std::vector<QuestionBlock>* blocks);
// ReadXlsxQuestions with the workbook's parts inflated in pieces of `piece`
// bytes (the command's are 64 KiB): for the fuzz target, which holds that
// the pieces change nothing.
int ReadXlsxQuestionsInPieces(ChunkSource* in, const std::string& path, const std::string& out,
                              std::vector<QuestionBlock>* blocks, size_t piece);

// What an import found, for its end (EndImport).
struct ImportCount {
  int questions = 0;         // questions read, the unasked ones too
  int firstUnaskedLine = 0;  // the input line of the first past the quiz's limit
  int errors = 0;            // errors said so far
};

// The end of a core: more questions than the quiz asks is an error, at the
// first one past (`tooMany` says it, from the count, the limit and the
// number after it); with any error `out` is not written, and the exit code
// is returned; else 0.
int EndImport(const std::string& path, const std::string& out, const ImportCount& count,
              const char* tooMany);
// The same, the first question past the limit at `place` ("FILE:LINE", "FILE:CELL").
int EndImportAt(const std::string& place, const std::string& out, int questions, int errors,
                const char* tooMany);

using ImportCore = int (*)(ChunkSource*, const std::string&, const std::string&, std::vector<QuestionBlock>*);

// An import command, IN OUT: the core on the file IN, then the question file
// written to OUT and checked. Returns the exit code.
int RunImport(const Arguments& args, ImportCore read);
