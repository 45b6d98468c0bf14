// Fuzz target: import-xlsx's core on a workbook in memory. The input's first
// byte picks the size of the chunks the zip is read in, its second the size
// of the pieces the parts are parsed in (importsupport.h's sizes); the rest
// is a workbook as it stands when it begins as a zip does ("PK"), else the
// parts of one, name and content by turns, separated by NUL bytes, which
// are put into a zip of stored entries, so that the fuzzer's changes reach
// the XML whole. The import must say and give the same whatever the chunks
// and pieces, and what it accepts must make a question file that `check`
// passes and that loads back to the imported questions.
#include "tests/fuzz/importsupport.h"
#include "tests/tools/testworkbooks.h"
#include "tools/vantorel-questions/imports.h"

namespace {

size_t piece = 65536;

int ImportInPieces(ChunkSource* in, const std::string& path, const std::string& out,
                   std::vector<QuestionBlock>* blocks) {
  return ReadXlsxQuestionsInPieces(in, path, out, blocks, piece);
}

std::string Workbook(const std::string& rest) {
  if (rest.compare(0, 2, "PK") == 0) return rest;
  std::vector<ZipEntry> entries;
  size_t at = 0;
  while (at < rest.size() && entries.size() < 32) {
    size_t nameEnd = rest.find('\0', at);
    if (nameEnd == std::string::npos) nameEnd = rest.size();
    size_t end = nameEnd < rest.size() ? rest.find('\0', nameEnd + 1) : std::string::npos;
    if (end == std::string::npos) end = rest.size();
    ZipEntry e;
    e.name = rest.substr(at, nameEnd - at);
    e.bytes = nameEnd < rest.size() ? rest.substr(nameEnd + 1, end - nameEnd - 1) : "";
    e.deflate = false;
    entries.push_back(e);
    at = end + 1;
  }
  return ZipArchive(entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t chunk = ChunkSizeOf(data, 1);
  size_t pieces = ChunkSizeOf(data + 1, 1);
  std::string workbook = Workbook(std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
  piece = pieces;
  ImportRun run = ImportInChunks(ImportInPieces, workbook, chunk);
  if (chunk != 65536 || pieces != 65536) {
    piece = 65536;
    CheckSameRuns(run, ImportInChunks(ImportInPieces, workbook, 65536),
                  std::to_string(chunk) + " " + std::to_string(pieces));
  }
  CheckRun(run);
  return 0;
}
