// The loader's texts as the learner sees them; compiled to CP932.
#include "question/messages.h"

const char MSG_ERROR_TITLE[] = "エラー";
const char MSG_DATA_READ_ERROR[] = "データ読み込みエラー";
const char MSG_ITEM_COUNT_ERROR[] = "解凍項目データ数エラー";
const char MSG_CORRECT_COUNT_ERROR[] = "正解項目数がデータと一致しません";
const char MSG_INCORRECT_COUNT_ERROR[] = "不正解項目数がデータと一致しません";
const char FMT_QUESTION_BOX[] = "問題番号%03d\n%s";
