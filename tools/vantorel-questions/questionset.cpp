// Reading a question file into its question blocks through the quiz's own
// reader and loader (so that a block is what a run would show), and writing
// blocks back out.
#include "tools/vantorel-questions/questionset.h"

#include "question/loadquestion.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/questioncheck.h"
#include "tools/vantorel-questions/report.h"
#include "tools/vantorel-questions/sourcemap.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The first line decides for the whole file: LF unless it ends with CR LF, and CR LF when there
// are no lines.
std::string LineEndOf(const std::vector<std::string>& lines) {
  if (lines.empty()) return "\r\n";
  const std::string& first = lines[0];
  return first.size() >= 2 && first.compare(first.size() - 2, 2, "\r\n") == 0 ? "\r\n" : "\n";
}

// A line as the quiz shows it: up to its LF, or to a zero byte.
std::string ShownText(const char* strText) {
  return std::string(strText, std::strcspn(strText, "\n"));
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string line;
  for (const std::string& t : texts) line += (line.empty() ? "" : ",") + t;
  return line;
}

// Gives each block the note lines that belong to it.
void AttachNotes(const std::vector<std::string>& lines, QuestionSet* set) {
  std::vector<BlockSpan> spans;
  for (const QuestionBlock& b : set->blocks)
    spans.push_back({b.line, b.line + static_cast<int>(b.stored.size()) - 1, b.number});
  for (const PlacedNote& p : PlaceNotes(lines, spans)) {
    if (p.question == 0 || p.inBlock) continue;
    // ReadQuestionSet adds the blocks in order from number 1 without gaps, so question n stands at
    // index n - 1.
    QuestionBlock& owner = set->blocks[p.question - 1];
    AddNoteLine(p.note, &owner.notes);
    // The note is kept twice: parsed for FormattedBlock, and with its own bytes for
    // RenumberedBlock.
    owner.storedNotes.push_back(lines[p.line - 1]);
  }
}

// Reads every question a run asks with LoadQuestion. The file must load as
// the checker would pass it: false, with *why in words, when a question does
// not load or a block does not start a line of its own.
bool ReadQuestionSet(const std::string& path, QuestionSet* set, std::string* why) {
  SourceMap map;
  FILE* fp = nullptr;
  if (!map.Read(path) || (fp = OpenQuestionFile(path.c_str())) == nullptr) {
    *why = std::string("読めません: ") + SystemError(errno);
    return false;
  }
  std::vector<std::string> lines = map.Lines();
  set->blocks.clear();
  set->lineEnd = LineEndOf(lines);
  int asked = CountAskedQuestions(fp);
  set->notAsked = CountQuestions(fp) - asked;

  bool loaded = true;
  for (int no = 1; no <= asked; no++) {
    Question q;
    if (LoadQuestion(no, fp, &q) != LOAD_DONE) {
      *why = "問題 " + std::to_string(no) + " が読み込めません。check で確かめてください。";
      loaded = false;
      break;
    }
    const Piece* header = map.PieceAt(q.headerLine);
    // Blocks are stored as whole file lines, so a header that starts in the middle of one would
    // bring the text before it into the block.
    if (header == nullptr || header->column != 1) {
      *why = "問題 " + std::to_string(no) + " の見出しが長い行の途中から始まっています。";
      loaded = false;
      break;
    }
    // These are piece numbers, not file lines; the map turns the greatest into a file line below.
    // A missing text line counts as 0, so it cannot move the block's end.
    int last = std::max({q.headerLine, q.text.missing ? 0 : q.text.line,
                         q.correct.line, q.incorrect.line});
    QuestionBlock block;
    block.number = no;
    block.line = header->line;
    block.picture = q.kind == PICTURE_HEADER;
    if (block.picture) block.pictureName = q.strBitmap;
    block.text = ShownText(q.text.strText);
    // The correct choices come first in strItem: with itemnum 5 and correctnum 2, items 0 and 1
    // are correct and 2 to 4 incorrect.
    for (int i = 0; i < q.itemnum; i++)
      (i < q.correctnum ? block.correct : block.incorrect).push_back(q.strItem[i]);
    // A long line can be several pieces, so the end is looked up as a file line and that line is
    // stored whole.
    int lastLine = map.PieceAt(last)->line;
    for (int line = header->line; line <= lastLine && line <= static_cast<int>(lines.size()); line++)
      block.stored.push_back(lines[line - 1]);
    set->blocks.push_back(block);
  }
  std::fclose(fp);
  // Notes wait until every block is loaded, because the owner of a note depends on where all the
  // blocks end.
  if (loaded) AttachNotes(lines, set);
  return loaded;
}

}  // namespace

// Only the number changes: with number 7, "#3,4,1" becomes "#7,4,1", and everything from the first
// comma on stays as stored. The block must have stored lines, since at(0) throws on an empty one.
std::string RenumberedBlock(const QuestionBlock& block, int number, const std::string& lineEnd) {
  const std::string& header = block.stored.at(0);
  std::string out = header.substr(0, 1) + std::to_string(number) + header.substr(header.find(','));
  for (size_t i = 1; i < block.stored.size(); i++) out += block.stored[i];
  for (const std::string& note : block.storedNotes) {
    // A line that ended the source file may have no line end; without this the next note would run
    // on in the same line.
    if (out.back() != '\n') out += lineEnd;
    out += note;
  }
  if (out.back() != '\n') out += lineEnd;
  return out;
}

// Built from the parsed fields alone, so stored may be empty. One correct and three incorrect
// choices under number 2 give "#2,4,1". A group without choices gets no line, matching its count
// of 0 in the header.
std::string FormattedBlock(const QuestionBlock& block, int number, const std::string& lineEnd) {
  int itemnum = static_cast<int>(block.correct.size() + block.incorrect.size());
  std::string out = (block.picture ? "$" : "#") + std::to_string(number) + "," +
                    std::to_string(itemnum) + "," + std::to_string(block.correct.size());
  if (block.picture) out += "," + block.pictureName;
  out += lineEnd + block.text + lineEnd;
  if (!block.correct.empty()) out += Joined(block.correct) + lineEnd;
  if (!block.incorrect.empty()) out += Joined(block.incorrect) + lineEnd;
  return out + NoteLines(block.notes, lineEnd);
}

// The check runs first and reports its own diagnostics; set is filled only after it passes, so
// callers should use set only on VERDICT_RUNS.
int ReadCheckedQuestionSet(const std::string& path, QuestionSet* set) {
  int verdict = CheckQuestionFile(path, false);
  if (verdict != VERDICT_RUNS) {
    std::fprintf(stderr, "vantorel-questions: %s はクイズが最後まで出題できないので、書き出しません。\n",
                 path.c_str());
    return verdict;
  }
  std::string why;
  if (!ReadQuestionSet(path, set, &why)) {
    std::fprintf(stderr, "%s: error: %s\n", path.c_str(), why.c_str());
    return VERDICT_BOX;
  }
  if (set->notAsked > 0) {
    std::fprintf(stderr, "%s: warning: クイズが出題しない %d 問 (%d 問目から) は書き出しません。\n",
                 path.c_str(), set->notAsked, MAX_QUESTIONS + 1);
  }
  return VERDICT_RUNS;
}

std::string QuestionFileBytes(const std::vector<QuestionBlock>& blocks) {
  const std::string lineEnd = "\r\n";
  std::string bytes;
  for (size_t i = 0; i < blocks.size(); i++) {
    if (i > 0) bytes += lineEnd;
    // Numbers follow the order of the vector, from 1, whatever block.number says.
    bytes += FormattedBlock(blocks[i], static_cast<int>(i) + 1, lineEnd);
  }
  return bytes;
}

int WriteQuestionFile(const std::vector<QuestionBlock>& blocks, const std::string& path) {
  // A nonzero result means the write failed and is returned at once; otherwise the written file is
  // read back and its verdict returned.
  if (int failed = WriteOutputFile(path, QuestionFileBytes(blocks))) return failed;
  return CheckQuestionFile(path, false);
}
