// vantorel-questions: the question author's tool. It tells an author whether
// the quiz would run through a question file, and where it would not, before
// any learner sees it; converts files written in UTF-8 to the CP932 the quiz
// reads; writes a file's questions in a new order or a random few of them;
// brings question sets in from CSV, Excel workbooks and Moodle XML and out
// to Moodle XML and GIFT; and writes a test sheet to print, and its answer key.
//
//   vantorel-questions COMMAND ARGUMENTS...
//   vantorel-questions --help | --version
//
// Exit codes, the same for every command: 0 success (for check: a run of the
// quiz reaches its summary without an error box, warnings allowed), 1 the
// file would not do (an error box, not CP932, not convertible), 2 a usage or
// I/O error.
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/console.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

struct Command {
  const char* name;
  const char* arguments;  // after the name, for the usage line
  const char* summary;    // one line of --help
  const char* details;    // the rest of COMMAND --help, "" when none
  int (*run)(const Arguments& args);
};

// Every subcommand, in the order --help lists them.
const Command kCommands[] = {
    {"check", "[--pictures] ファイル...",
     "問題ファイル (CP932) をクイズと同じように読んで確かめる",
     "エラーと警告を「ファイル:行: error: ...」の形で表示します。\n"
     "--pictures: 画像の問題ごとに表示される画像を一覧にします。\n"
     "問題の選択肢の行の後の「;name: 名前」「;feedback: 解説」「;hint: ヒント」の行は注記です。\n"
     "クイズは読み飛ばし、書き出しのコマンドが問題といっしょに残します。\n",
     RunCheck},
    {"to-cp932", "UTF-8のファイル 出力ファイル",
     "UTF-8 の問題ファイルを CP932 に変換し、できたファイルを確かめる",
     "BOM は除き、改行はそのまま残します。CP932 にない文字があれば、\n"
     "その行と桁を表示し、出力ファイルは書きません。\n",
     RunToCp932},
    {"shuffle", "[--seed 数] 問題ファイル 出力ファイル",
     "問題を新しい順序に並べ替え、1 から番号を振り直して書き出す",
     "問題の見出しの番号だけを書き換え、問題文・選択肢・画像名はバイトのまま残します。\n"
     "問題の注記の行 (;name: など) は問題といっしょに書き出し、ほかの問題のあいだの行 (コメント) は\n"
     "書き出しません。出力ファイルは入力と同じでも構いません。\n"
     "--seed 数: 同じ数なら同じ順序になります (0～4294967295)。省くと毎回新しい順序です。\n",
     RunShuffle},
    {"subset", "[--seed 数] [--keep-order] 問題数 問題ファイル 出力ファイル",
     "問題を無作為に指定の数だけ選び、1 から番号を振り直して書き出す",
     "選んだ問題は無作為の順序で並びます。\n"
     "--keep-order: 選んだ問題を元のファイルの順序のまま並べます。\n"
     "--seed 数: 同じ数なら同じ問題が同じ順序で選ばれます。\n",
     RunSubset},
    {"import-csv", "CSVのファイル 出力ファイル",
     "表計算の CSV (1 行 1 問) を問題ファイルにする",
     "列: A 問題文、B 画像名 (なければ空)、C 正解の選択肢、D 不正解の選択肢、E 解説 (なくても可)。\n"
     "選択肢はセルの中で 1 つ 1 行に書きます (Excel は Alt+Enter)。解説は 1 段落 1 行で、注記の行\n"
     "「;feedback:」になります。A 列が「問題文」の\n"
     "1 行目は見出しとして読みません。UTF-8 (BOM はあってもなくても) か CP932 のファイルです。\n"
     "問題ファイルに書けないもの (11 個以上の選択肢、100 バイトを超える選択肢、半角のカンマ、\n"
     "CP932 にない文字、クイズにない画像名) があれば、その行と列を示し、出力ファイルは書きません。\n",
     RunImportCsv},
    {"import-xlsx", "Excelのファイル 出力ファイル",
     "Excel のブック (.xlsx) の最初のシート (1 行 1 問) を問題ファイルにする",
     "列と見出しの行は import-csv と同じです: A 問題文、B 画像名 (なければ空)、C 正解の選択肢、\n"
     "D 不正解の選択肢、E 解説 (なくても可)。選択肢はセルの中で 1 つ 1 行に書きます (Alt+Enter)。\n"
     "数値は Excel の表示のとおり (15 桁) に、TRUE/FALSE はその文字にします。ふりがなは読みません。\n"
     "問題ファイルに書けないものがあれば、そのセル (「C3」など) を示し、出力ファイルは書きません。\n"
     "Excel 97-2003 のブック (.xls)、パスワード付きのブック、.xlsb、.ods は読めません。\n",
     RunImportXlsx},
    {"import-moodle", "Moodle XMLのファイル 出力ファイル",
     "Moodle XML の多肢選択問題 (multichoice、multichoiceset) を問題ファイルにする",
     "点数が正の選択肢を正解、ほかを不正解とします (単一解答の問題では最高点の選択肢だけが正解)。\n"
     "HTML は文字だけにし、画像はクイズの画像と同じ名前のものだけを画像の問題にします。\n"
     "問題の名前、全体のフィードバック (解説)、ヒントは注記の行 (;name: ;feedback: ;hint:) に残します。\n"
     "ほかのフィードバック、ほかの種類の問題は取り込まず、そのことを表示します。\n"
     "問題ファイルに書けないもの (11 個以上の選択肢、100 バイトを超える選択肢、半角のカンマ、\n"
     "CP932 にない文字) があれば、その問題を示し、出力ファイルは書きません。\n",
     RunImportMoodle},
    {"export-moodle", "[--all-or-nothing] 問題ファイル 出力ファイル",
     "問題を Moodle XML の多肢選択問題 (複数解答) として書き出す",
     "正解の選択肢はそれぞれ 100/正解数 %、不正解の選択肢は -100 % です。正解をすべて選べば\n"
     "満点、不正解を 1 つでも選べば 0 点です (正解の一部だけなら Moodle は部分点を付けます)。\n"
     "画像の問題は、その画像 (.bmp) を問題文の下に埋め込みます。注記の名前、解説、ヒントは\n"
     "問題の名前、全体のフィードバック、ヒントになります。\n"
     "--all-or-nothing: Moodle のプラグイン「All-or-Nothing Multiple Choice」の問題\n"
     "(multichoiceset) にします。正解をちょうどすべて選んだときだけ満点で、クイズと同じです。\n",
     RunExportMoodle},
    {"export-gift", "問題ファイル 出力ファイル",
     "問題を Moodle の GIFT 形式で書き出す",
     "点数は export-moodle と同じです。GIFT には画像を入れられないので、画像の問題は\n"
     "問題文に「[図: 画像名]」と書き、そのことを表示します。注記の名前と解説は問題の名前と\n"
     "全体のフィードバックになります。GIFT にヒントはないので、ヒントは書き出しません。\n",
     RunExportGift},
    {"sheet", "[--key] [--seed 数] 問題ファイル 出力ファイル",
     "印刷する問題用紙、または解答を HTML で書き出す",
     "図と選択肢ごとの □ のある問題用紙を、ブラウザーで開いて印刷または PDF に保存できる\n"
     "1 つの HTML ファイル (図も中に入っています) にします。選択肢には ①～⑩ の番号を付け、\n"
     "問題ごとに並べ替えて載せます (ファイルでは正解が先にあるため)。\n"
     "--key: 正解の選択肢に印を付けた解答と、初めのページに正解一覧を書き出します。\n"
     "解答には問題ごとの解説 (注記の ;feedback:) も載せます。\n"
     "--seed 数: 選択肢の並びを決めます (0～4294967295、省くと 1)。問題用紙と解答は\n"
     "同じ数で作ってください。出力ファイルは問題ファイルと別の名前にします。\n",
     RunSheet},
};

const char kProgram[] = "vantorel-questions";

const Command* FindCommand(const char* name) {
  for (const Command& command : kCommands) {
    if (std::strcmp(command.name, name) == 0) return &command;
  }
  return nullptr;
}

void PrintHelp(std::FILE* to) {
  std::fprintf(to, "使い方: %s コマンド 引数...\n\nコマンド:\n", kProgram);
  int width = 0;
  for (const Command& command : kCommands) width = std::max(width, static_cast<int>(std::strlen(command.name)));
  for (const Command& command : kCommands) {
    std::fprintf(to, "  %-*s  %s\n", width, command.name, command.summary);
  }
  std::fprintf(to,
               "\n各コマンドの使い方: %s コマンド --help\n"
               "終了コード: 0 成功、1 問題ファイルに誤り、2 使い方または読み書きの誤り\n",
               kProgram);
}

void PrintCommandHelp(std::FILE* to, const Command& command) {
  std::fprintf(to, "使い方: %s %s %s\n%s。\n%s", kProgram, command.name, command.arguments,
               command.summary, command.details);
}

bool IsHelp(const char* arg) {
  return std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // System messages (why a file cannot be read) in the user's language.
  std::setlocale(LC_ALL, "");
  UseUtf8Output();
  if (argc < 2) {
    PrintHelp(stderr);
    return 2;
  }
  if (IsHelp(argv[1]) || std::strcmp(argv[1], "help") == 0) {
    PrintHelp(stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s %s\n", kProgram, VANTOREL_VERSION);
    return 0;
  }
  const Command* command = FindCommand(argv[1]);
  if (command == nullptr) {
    std::fprintf(stderr, "%s: 「%s」というコマンドはありません。\n\n", kProgram, argv[1]);
    PrintHelp(stderr);
    return 2;
  }
  Arguments args(argv + 2, argv + argc);
  if (args.size() == 1 && IsHelp(args[0].c_str())) {
    PrintCommandHelp(stdout, *command);
    return 0;
  }
  int result = command->run(args);
  if (result == kUsageError) {
    PrintCommandHelp(stderr, *command);
    return 2;
  }
  return result;
}
