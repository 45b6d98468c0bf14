// checkquestions: tells a question author whether the quiz would run through
// a question file, and where it would not, before any learner sees it.
//
//   checkquestions [--pictures] FILE...   check CP932 question files
//   checkquestions --to-cp932 IN OUT      convert a UTF-8 file, then check OUT
//
// Exit code: 0 when a run of the quiz would reach its summary without an
// error box (warnings allowed), 1 when an error box would end it or a file is
// not CP932, 2 on a usage or I/O error.
#include "tools/questioncheck.h"
#include "tools/tocp932.h"

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage() {
  std::fprintf(stderr,
               "使い方: checkquestions [--pictures] ファイル...\n"
               "        checkquestions --to-cp932 UTF-8のファイル 出力ファイル\n"
               "問題ファイル (CP932) をクイズと同じように読み、エラーと警告を\n"
               "「ファイル:行: error: ...」の形で表示します。--pictures は画像の問題ごとに\n"
               "表示される画像を一覧にします。--to-cp932 は UTF-8 のファイルを CP932 に\n"
               "変換し、できたファイルを確かめます。\n");
  return VERDICT_UNREADABLE;
}

}  // namespace

int main(int argc, char** argv) {
  // System messages (why a file cannot be read) in the user's language.
  std::setlocale(LC_ALL, "");
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "--to-cp932") {
    if (args.size() != 3) return Usage();
    int converted = ConvertToCp932(args[1], args[2]);
    return converted != 0 ? converted : CheckQuestionFile(args[2], false);
  }

  bool listPictures = false;
  std::vector<std::string> files;
  for (const std::string& arg : args) {
    if (arg == "--pictures") {
      listPictures = true;
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) return Usage();

  int verdict = VERDICT_RUNS;
  for (const std::string& file : files) verdict = std::max(verdict, CheckQuestionFile(file, listPictures));
  return verdict;
}
