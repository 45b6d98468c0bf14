// The importers' fuzz checks (importsupport.h). The written file is judged by
// the checker itself on a file of the process's own, its diagnostics caught
// as the import's are, and loaded back with the quiz's LoadQuestion.
#include "tests/fuzz/importsupport.h"

#include "question/loadquestion.h"
#include "question/questionfile.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tools/vantorel-questions/questioncheck.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// Every block loads as it was made: the same kind, picture, text and choices.
void CheckLoadsBack(const std::string& bytes, const std::vector<QuestionBlock>& blocks) {
  // One stream serves the count and every load below, so each lookup has to work from wherever the
  // previous one left the file position.
  MemoryFile file(bytes);
  Require(CountAskedQuestions(file.fp) == static_cast<int>(blocks.size()),
          "the written file asks another number of questions than were imported");
  std::unique_ptr<Question> q(new Question);
  for (size_t i = 0; i < blocks.size(); i++) {
    const QuestionBlock& b = blocks[i];
    int no = static_cast<int>(i) + 1;
    Require(LoadQuestion(no, file.fp, q.get()) == LOAD_DONE, "an imported question does not load",
            std::to_string(no));
    // The name is compared only for picture questions: for a text question strBitmap can still
    // hold the name of a picture header passed on the way.
    Require((q->kind == PICTURE_HEADER) == b.picture && (!b.picture || b.pictureName == q->strBitmap),
            "an imported question loads with another picture", std::to_string(no));
    // The loaded line may still end in its newline, so the comparison stops at the first one, or
    // at the end of the text if there is none.
    Require(std::string(q->text.strText, std::strcspn(q->text.strText, "\n")) == b.text,
            "an imported question loads with another text", b.text);
    // strItem keeps the correct texts first: with correctnum 2 and itemnum 5, slots 0 and 1 are
    // correct and 2 to 4 incorrect. Both sides are sorted because the order within a group is
    // free.
    std::vector<std::string> correct(q->strItem, q->strItem + q->correctnum);
    std::vector<std::string> incorrect(q->strItem + q->correctnum, q->strItem + q->itemnum);
    Require(Sorted(correct) == Sorted(b.correct) && Sorted(incorrect) == Sorted(b.incorrect),
            "an imported question loads with other choices", std::to_string(no));
  }
}

}  // namespace

CaughtStderr::CaughtStderr() {
  // Flushed before the switch, so that text buffered earlier goes to the real stderr and not into
  // the capture.
  std::fflush(stderr);
  saved_ = dup(2);
  file_ = std::tmpfile();
  Require(saved_ >= 0 && file_ != nullptr, "cannot catch stderr");
  dup2(fileno(file_), 2);
}

CaughtStderr::~CaughtStderr() {
  if (file_ != nullptr) Text();
}

// Works once per object, since it closes both the saved descriptor and the file; the null file_
// tells the destructor that stderr is already restored.
std::string CaughtStderr::Text() {
  // Must come before dup2, or text still buffered would miss the file and land on the restored
  // stderr.
  std::fflush(stderr);
  dup2(saved_, 2);
  close(saved_);
  std::string text;
  std::rewind(file_);
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, got);
  std::fclose(file_);
  file_ = nullptr;
  return text;
}

std::string ScratchPath(const std::string& what) {
  const char* tmp = getenv("TMPDIR");
  return std::string(tmp && *tmp ? tmp : "/tmp") + "/vantorel-fuzz-" + std::to_string(getpid()) + "-" + what;
}

// Ten bytes in chunks of 4 come as 4, 4 and 2; the next call leaves the chunk empty and returns
// false.
bool MemoryChunks::Next(std::string* chunk) {
  size_t n = std::min(chunk_, bytes_.size() - at_);
  chunk->assign(bytes_, at_, n);
  at_ += n;
  return n > 0;
}

bool MemoryChunks::Seek(uint64_t offset) {
  // The very end is a valid offset, after which Next returns false. Anything beyond would make the
  // subtraction in Next wrap around.
  if (offset > bytes_.size()) return false;
  at_ = static_cast<size_t>(offset);
  return true;
}

size_t ChunkSizeOf(const uint8_t* data, size_t size) {
  // First bytes 0 to 127 give 1 to 128; the upper half and an empty input give the full file
  // chunk.
  if (size == 0 || data[0] >= 128) return 65536;
  return data[0] + 1u;
}

ImportRun ImportInChunks(ImportCore core, const std::string& bytes, size_t chunk) {
  ImportRun run;
  MemoryChunks in(bytes, chunk);
  CaughtStderr caught;
  // The names are fixed, so diagnostics that quote them are equal from run to run.
  run.code = core(&in, "in", "out", &run.blocks);
  run.diagnostics = caught.Text();
  return run;
}

void CheckSameRuns(const ImportRun& run, const ImportRun& other, const std::string& how) {
  Require(other.code == run.code, "the chunks change the exit code", how);
  Require(other.diagnostics == run.diagnostics, "the chunks change the diagnostics",
          how + "\n" + other.diagnostics + "----\n" + run.diagnostics);
}

void CheckRun(const ImportRun& run) {
  Require(run.code == VERDICT_RUNS || run.code == VERDICT_BOX, "an import ended with another code",
          std::to_string(run.code));
  Require(run.code != VERDICT_BOX || run.diagnostics.find("error: ") != std::string::npos,
          "an import refused without an error");
  if (run.code != VERDICT_RUNS) return;
  Require(!run.blocks.empty() && run.blocks.size() <= MAX_QUESTIONS, "an import accepted no or too many questions");

  std::string file = QuestionFileBytes(run.blocks);
  std::string path = ScratchPath("imported.txt");
  Require(WriteWholeFile(path, file), "cannot write the imported file");
  CaughtStderr caught;
  int verdict = CheckQuestionFile(path, false);
  // Taken before the Require, so that stderr is restored and a failure's reason is really printed.
  std::string said = caught.Text();
  Require(verdict == VERDICT_RUNS, "check refuses what an import wrote", said);
  CheckLoadsBack(file, run.blocks);
}

void CheckImport(ImportCore core, const uint8_t* data, size_t size) {
  // The comparison counts as 1 or 0: it skips the byte that picks the chunk size, and keeps the
  // length from wrapping below zero on empty input.
  std::string bytes(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0));
  size_t chunk = ChunkSizeOf(data, size);
  ImportRun run = ImportInChunks(core, bytes, chunk);
  // A run already at 65536 is the reference itself, so a second one would compare nothing new.
  if (chunk != 65536) CheckSameRuns(run, ImportInChunks(core, bytes, 65536), std::to_string(chunk));
  CheckRun(run);
}
