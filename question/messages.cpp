// The loader's texts as the learner sees them; compiled to CP932.
#include "question/messages.h"

#include "question/loadquestion.h"

#include <cstddef>

// Pairs each failing load step with the text of its error box; a step without a case, LOAD_DONE
// among them, gets NULL.
const char MSG_ERROR_TITLE[] = "エラー";
const char MSG_DATA_READ_ERROR[] = "データ読み込みエラー";
const char MSG_ITEM_COUNT_ERROR[] = "解凍項目データ数エラー";
const char MSG_CORRECT_COUNT_ERROR[] = "正解項目数がデータと一致しません";
const char MSG_INCORRECT_COUNT_ERROR[] = "不正解項目数がデータと一致しません";
// The number is padded with zeros to three digits, so question 7 starts with 問題番号007.
const char FMT_QUESTION_BOX[] = "問題番号%03d\n%s";

const char* LoadErrorMessage(int step) {
  switch (step) {
    case LOAD_HEADER: return MSG_DATA_READ_ERROR;
    case LOAD_COUNTS: return MSG_ITEM_COUNT_ERROR;
    case LOAD_CORRECT_LINE: return MSG_CORRECT_COUNT_ERROR;
    case LOAD_INCORRECT_LINE: return MSG_INCORRECT_COUNT_ERROR;
  }
  return NULL;
}
