// The checker's judgement of one question file. How to read: CheckQuestionFile
// checks the encoding, counts the questions as the quiz does, loads every
// question the run asks with LoadQuestion and reports each failed test where
// it happened (headerexplain.cpp and choiceexplain.cpp say why), then looks
// at every line that the count took for a question but no question uses.
#include "tools/vantorel-questions/questioncheck.h"

#include "question/loadquestion.h"
#include "question/messages.h"
#include "question/questionfile.h"
#include "resources/picture_list.h"
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/explain.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/notes.h"
#include "tools/vantorel-questions/pictures.h"
#include "tools/vantorel-questions/questionbox.h"
#include "tools/vantorel-questions/report.h"
#include "tools/vantorel-questions/sourcemap.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

const char kBom[] = "\xEF\xBB\xBF";

std::string ConvertCommand(const std::string& path) {
  return "vantorel-questions to-cp932 " + path + " 出力ファイル";
}

// What a line of the file is to the questions loaded so far.
struct Role {
  int question;  // the question whose block holds it
  const char* what;
};

struct Checker {
  Checker(bool listPictures, const SourceMap& map, Report& report, FILE* fp)
      : listPictures(listPictures), map(map), report(report), fp(fp) {}

  bool listPictures;
  const SourceMap& map;
  Report& report;
  FILE* fp;
  int counted = 0;  // lines beginning with # or $
  int asked = 0;    // questions the run asks: 1 to asked
  std::map<int, Role> roles;   // piece -> block line of a loaded question
  std::map<int, int> deciding; // piece -> the question whose lookup stopped there
  std::vector<int> missing;    // asked numbers that no line carries
  std::vector<BlockSpan> spans;  // the file lines of each loaded question's block

  int Line(int piece) const { return map.LineOf(piece); }
  std::string PieceBytes(int piece) const {
    const Piece* p = map.PieceAt(piece);
    return p ? p->bytes : std::string();
  }

  // An error box the quiz would show for question no.
  void LoadError(int piece, int no, int step, const std::string& why) {
    report.Error(Line(piece), "問題 " + std::to_string(no) + ": " +
                                  QuizMessage(LoadErrorMessage(step)) + "。" + why);
  }
  void Warn(int piece, int no, const std::string& what) {
    report.Warning(Line(piece), "問題 " + std::to_string(no) + ": " + what);
  }

  void NoteRoles(int no, const Question& q) {
    if (q.text.line > 0) roles[q.text.line] = {no, "問題文の行"};
    if (q.correct.line > 0) roles[q.correct.line] = {no, "正解の選択肢の行"};
    if (q.incorrect.line > 0) roles[q.incorrect.line] = {no, "不正解の選択肢の行"};
  }

  void NoteSpan(int no, const Question& q) {
    if (q.headerLine == 0 || q.failed == LOAD_HEADER) return;
    int last = q.headerLine;
    for (const BlockLine* l : {&q.text, &q.correct, &q.incorrect})
      if (l->line > 0 && !l->missing) last = std::max(last, l->line);
    spans.push_back({Line(q.headerLine), Line(last), no});
  }

  std::string RoleOf(int piece) const {
    auto it = roles.find(piece);
    if (it == roles.end()) return "";
    return "この行は問題 " + std::to_string(it->second.question) + " の" + it->second.what +
           "ですが、";
  }

  // For a block line that the lookup of another question stops at.
  std::string TakenAsHeader(int piece, int no) const {
    std::string role = RoleOf(piece);
    if (role.empty()) return "";
    return role + "「" + PieceBytes(piece).substr(0, 1) + "」で始まり問題番号 " +
           std::to_string(no) + " と読めるので、問題 " + std::to_string(no) +
           " の見出しとして読まれます。";
  }

  void CheckPicture(int no, const Question& q) {
    const PictureListEntry* picture = FindPicture(q.strBitmap);
    if (listPictures) {
      report.Listing(Line(q.headerLine),
                     "問題 " + std::to_string(no) + ": " + cp932::ToUtf8(q.strBitmap) +
                         (picture ? std::string(" (") + picture->subject + ")"
                                  : std::string(" (カタログにない名前)")));
    }
    if (picture != nullptr) return;
    std::string nearest;
    for (const std::string& name : NearestPictures(q.strBitmap))
      nearest += (nearest.empty() ? "" : "、") + name;
    Warn(q.headerLine, no,
         "画像名 " + Quote(q.strBitmap) +
             " はカタログにありません。問題は表示されますが、画像欄は空のままです。近い名前: " +
             nearest);
  }

  void CheckText(int no, const Question& q) {
    const BlockLine& text = q.text;
    if (text.missing) {
      if (q.itemnum == 0) Warn(text.line, no, "ファイルが見出し行で終わっていて、問題文がありません。");
      return;
    }
    WarnOfZeroByte(no, text.line, "問題文");
    const Piece* piece = map.PieceAt(text.line);
    const Piece* next = map.PieceAt(text.line + 1);
    if (piece != nullptr && next != nullptr && next->line == piece->line) {
      const char* readAs = q.correctnum > 0 ? " (正解の選択肢の行)"
                           : q.itemnum > 0  ? " (不正解の選択肢の行)"
                                            : "";
      Warn(text.line, no,
           "問題文の行が " + std::to_string(LONGEST_WHOLE_LINE) + " バイトを超えるので、" +
               std::to_string(next->column) +
               " バイト目から先は次の行" + readAs + "として読まれます。");
    }
    // The question box shows the number line, then as much of the text as
    // the box's QUESTION_BOX_TEXT bytes leave.
    char numberLine[64];
    std::snprintf(numberLine, sizeof numberLine, FMT_QUESTION_BOX, no, "");
    size_t room = QUESTION_BOX_TEXT - std::strlen(numberLine);
    std::string shown = text.strText;
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    if (shown.size() > room) {
      Warn(text.line, no,
           "問題文が " + std::to_string(shown.size()) + " バイトあり、問題欄には最初の " +
               std::to_string(room) + " バイトしか表示されません。");
    }
    size_t ampersand = FindHiddenAmpersand(shown.substr(0, room));
    if (ampersand != std::string::npos) {
      Warn(text.line, no,
           "問題文の " + std::to_string(piece ? piece->column + static_cast<int>(ampersand) : 1) +
               " バイト目の「&」は問題欄に表示されず、次の文字に下線が付きます。「&」と表示するには「&&」と書きます。");
    }
  }

  void WarnOfZeroByte(int no, int piece, const char* what) {
    std::string bytes = PieceBytes(piece);
    size_t zero = bytes.find('\0');
    if (zero == std::string::npos) return;
    std::string after = bytes.substr(zero + 1);
    if (!after.empty() && after.back() == '\n') after.pop_back();
    if (after.find_first_not_of('\0') == std::string::npos) return;
    const Piece* p = map.PieceAt(piece);
    Warn(piece, no,
         std::string(what) + "の " + std::to_string(p->column + static_cast<int>(zero)) +
             " バイト目に 0 バイトがあり、その後の " + Quote(after.substr(after.find_first_not_of('\0'))) +
             " は読まれません。");
  }

  // One choice line: the error when its count is wrong, else what of it the
  // quiz would not show.
  bool CheckChoiceLine(int no, const BlockLine& line, int found, int promised, int step,
                       const char* what) {
    ChoiceLineFacts facts = ReadChoiceFacts(line, found, promised, map);
    if (found != promised) {
      LoadError(line.line, no, step, ExplainChoiceCount(facts, what));
      return false;
    }
    WarnOfZeroByte(no, line.line, what);
    for (const std::string& loss : ExplainLostChoiceText(facts))
      Warn(line.line, no, std::string(what) + ": " + loss);
    return true;
  }

  void CheckQuestion(int no) {
    Question q;
    LoadQuestion(no, fp, &q);
    if (q.headerLine > 0) deciding[q.headerLine] = no;
    NoteRoles(no, q);
    NoteSpan(no, q);

    if (q.failed == LOAD_HEADER) {
      if (q.headerLine > 0) {
        const Piece* header = map.PieceAt(q.headerLine);
        LoadError(q.headerLine, no, LOAD_HEADER,
                  TakenAsHeader(q.headerLine, no) +
                      ExplainIncompleteHeader(header->bytes, header->column) +
                      HiddenHeaders(no, q.headerLine));
      } else {
        missing.push_back(no);
      }
      return;
    }
    if (q.kind == PICTURE_HEADER) CheckPicture(no, q);
    if (q.failed == LOAD_COUNTS) {
      LoadError(q.headerLine, no, LOAD_COUNTS, ExplainCounts(q.itemnum, q.correctnum));
      return;
    }
    CheckText(no, q);
    if (q.correctnum > 0 &&
        !CheckChoiceLine(no, q.correct, q.correctFound, q.correctnum, LOAD_CORRECT_LINE,
                         "正解の選択肢の行"))
      return;
    if (q.itemnum - q.correctnum > 0 &&
        !CheckChoiceLine(no, q.incorrect, q.incorrectFound, q.itemnum - q.correctnum,
                         LOAD_INCORRECT_LINE, "不正解の選択肢の行"))
      return;
    if (q.itemnum == 0) {
      Warn(q.headerLine, no,
           "選択肢が 0 個です。問題文だけが表示され、OK を押すと必ず正解になります。");
    }
  }

  // Complete headers with that number further down, which the lookup never
  // reaches because the line at stop comes first.
  std::string HiddenHeaders(int no, int stop) const {
    for (int piece = stop + 1; piece <= map.PieceCount(); piece++) {
      HeaderFacts h = ReadHeaderFacts(PieceBytes(piece));
      if (h.counted && h.complete && h.no == no) {
        return "後の " + std::to_string(Line(piece)) + " 行目にある問題 " + std::to_string(no) +
               " の見出しは、この行が先にあるため読まれません。";
      }
    }
    return "";
  }

  // Lines that the count took for a question and that no asked question
  // uses as its header: why each one counts, in file order.
  std::vector<std::pair<int, std::string>> SurplusLines() const {
    std::vector<std::pair<int, std::string>> surplus;
    std::map<int, int> firstWithNumber;
    for (int piece = 1; piece <= map.PieceCount(); piece++) {
      HeaderFacts h = ReadHeaderFacts(PieceBytes(piece));
      if (!h.counted) continue;
      if (deciding.count(piece)) {
        firstWithNumber.insert({h.no, piece});
        continue;
      }
      std::string why = RoleOf(piece);
      if (h.fields == 0) {
        why += std::string("「") + h.kind + "」で始まるので 1 問と数えられます。問題番号が読めないため、どの問題の見出しにもなりません。";
      } else if (h.no < 1 || h.no > asked) {
        why += std::string("「") + h.kind + "」で始まるので 1 問と数えられます。問題番号 " +
               std::to_string(h.no) + " は出題されません (出題されるのは 1～" +
               std::to_string(asked) + ")。";
      } else {
        auto first = firstWithNumber.find(h.no);
        why += std::string("「") + h.kind + "」で始まるので 1 問と数えられます。問題番号 " +
               std::to_string(h.no) + " は" +
               (first != firstWithNumber.end()
                    ? " " + std::to_string(Line(first->second)) + " 行目が先にあり、こちらは使われません。"
                    : "別の行で決まっていて、こちらは使われません。");
      }
      firstWithNumber.insert({h.no, piece});
      surplus.push_back({piece, why});
    }
    return surplus;
  }

  void ReportSurplus() {
    std::vector<std::pair<int, std::string>> surplus = SurplusLines();
    std::string header = "「#」か「$」で始まる行が " + std::to_string(counted) +
                         " 行あるので、クイズは問題 1～" + std::to_string(asked) + " を出題します。";
    size_t cited = 0;
    for (int no : missing) {
      // Some counted line is always left over when a number is missing.
      int piece = cited < surplus.size() ? surplus[cited].first : 0;
      std::string why = cited < surplus.size() ? surplus[cited].second : "";
      LoadError(piece, no, LOAD_HEADER,
                "問題番号 " + std::to_string(no) + " の見出し行がありません。" + header +
                    "1 問多く数えられているのは次の行のためです: " + why);
      if (cited < surplus.size()) ++cited;
    }
    for (size_t i = cited; i < surplus.size(); i++) {
      report.Warning(Line(surplus[i].first), surplus[i].second);
    }
  }

  void CheckCount() {
    counted = CountQuestions(fp);
    asked = CountAskedQuestions(fp);
    if (counted == 0) {
      report.Warning(1, "「#」か「$」で始まる行がありません。問題は 0 問で、クイズは最初の NEXT ですぐに結果 (0 問) を表示します。");
    }
    if (counted > asked) {
      int piece = 0, seen = 0;
      for (int n = 1; n <= map.PieceCount() && seen <= asked; n++) {
        if (ReadHeaderFacts(PieceBytes(n)).counted && ++seen > asked) piece = n;
      }
      report.Warning(Line(piece), "「#」か「$」で始まる行が " + std::to_string(counted) +
                                      " 行あります。クイズが出題するのは問題 1～" +
                                      std::to_string(asked) + " だけです (" +
                                      std::to_string(MAX_QUESTIONS) + " 問まで)。");
    }
  }

  // Note lines stand where the quiz passes over them: after a block, each
  // read whole. Said here is each one that does not, or that belongs to no
  // question, so that an export would leave it out.
  void CheckNotes() {
    std::vector<std::string> lines = map.Lines();
    for (const PlacedNote& p : PlaceNotes(lines, spans)) {
      std::string line = lines[p.line - 1];
      if (p.inBlock) {
        report.Warning(p.line, "問題 " + std::to_string(p.question) +
                                   ": 注記 (;name: など) の形の行ですが、問題の見出しから選択肢の行までの中にあるので、"
                                   "クイズに問題の行として読まれます。注記は選択肢の行の後に書きます。");
        continue;
      }
      if (p.question == 0) {
        report.Warning(p.line, "注記 (;name: など) の行ですが、前に問題がないので、どの問題の注記にもなりません。"
                               "注記は問題の選択肢の行の後に書きます。");
      }
      while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
      if (line.size() > LONGEST_WHOLE_LINE) {
        report.Warning(p.line, "注記の行が " + std::to_string(LONGEST_WHOLE_LINE) +
                                   " バイトを超えるので、クイズは 2 行以上として読みます。長い注記は「;KEY+:」の行に続けて書きます。");
      }
    }
  }

  void Run() {
    CheckCount();
    for (int no = 1; no <= asked; no++) CheckQuestion(no);
    ReportSurplus();
    CheckNotes();
  }
};

// A BOM or UTF-8 text: the quiz would show mojibake (or, for a BOM before
// the first header, fail to find it). Returns false when the file is not
// CP932 and checking it further would say nothing useful.
bool CheckEncoding(const std::string& path, const SourceMap& map, Report& report) {
  const std::string& bytes = map.Bytes();
  if (bytes.compare(0, 3, kBom) == 0) {
    bool hidesHeader = bytes.size() > 3 && IsHeaderLine(bytes.c_str() + 3);
    report.Error(1, std::string("ファイルの先頭に UTF-8 の BOM (EF BB BF) があります。クイズは CP932 (Shift_JIS) のファイルだけを読みます") +
                        (hidesHeader ? "。BOM のため最初の行は見出しとして読まれず、その問題で「データ読み込みエラー」になります" : "") +
                        "。変換するには: " + ConvertCommand(path));
    return false;
  }
  size_t nonAscii = 0;
  while (nonAscii < bytes.size() && static_cast<unsigned char>(bytes[nonAscii]) < 0x80) ++nonAscii;
  std::vector<size_t> invalid = cp932::FindInvalid(bytes);
  if (nonAscii < bytes.size() && cp932::IsUtf8(bytes)) {
    // Bytes that are CP932 characters as well (half-width katakana pairs
    // such as "ﾃｱ" read as UTF-8's "ñ") may be meant as either: the quiz
    // reads them as CP932 without an error, so that is told, not refused.
    if (invalid.empty()) {
      report.Warning(map.LineAtOffset(nonAscii),
                     "このファイルは UTF-8 としても読めます (この行に最初の ASCII 以外の文字)。CP932 (Shift_JIS) の文字として調べますが、UTF-8 で書いたのなら、クイズでは化けて表示されます。変換するには: " +
                         ConvertCommand(path));
    } else {
      report.Error(map.LineAtOffset(nonAscii),
                   "このファイルは UTF-8 で書かれています (この行に最初の ASCII 以外の文字)。クイズは CP932 (Shift_JIS) のファイルだけを読み、UTF-8 の文字は化けて表示されます。変換するには: " +
                       ConvertCommand(path));
      return false;
    }
  }
  int lastLine = 0;
  for (size_t offset : invalid) {
    int line = map.LineAtOffset(offset);
    if (line == lastLine) continue;  // one warning a line
    lastLine = line;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(bytes[offset]));
    report.Warning(line, std::to_string(map.ColumnAtOffset(offset)) + " バイト目の " + hex +
                             " は CP932 の文字になりません。クイズでは化けて表示されます。");
  }
  return true;
}

void WarnOfTextAfterEndOfText(const SourceMap& map, Report& report) {
  const std::string& bytes = map.Bytes();
  size_t end = bytes.find(static_cast<char>(END_OF_TEXT));
  if (end == std::string::npos || end + 1 == bytes.size()) return;
  report.Warning(map.LineAtOffset(end),
                 std::to_string(map.ColumnAtOffset(end)) +
                     " バイト目の 0x1A (Ctrl-Z) でファイルの読み込みが終わり、その後の " +
                     std::to_string(bytes.size() - end - 1) + " バイトは読まれません。");
}

}  // namespace

int CheckQuestionFile(const std::string& path, bool listPictures) {
  SourceMap map;
  FILE* fp = map.Read(path) ? OpenQuestionFile(path.c_str()) : nullptr;
  if (fp == nullptr) return CannotRead(path);
  Report report(path);
  if (CheckEncoding(path, map, report)) {
    WarnOfTextAfterEndOfText(map, report);
    Checker checker(listPictures, map, report, fp);
    checker.Run();
  }
  report.Flush();
  std::fclose(fp);
  return report.errors() > 0 ? VERDICT_BOX : VERDICT_RUNS;
}
