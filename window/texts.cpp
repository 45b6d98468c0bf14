// The window's texts as the learner sees them; compiled to CP932, where the
// marks are the bytes 0x81 0x9B (○) and 0x81 0x7E (×).
#include "window/texts.h"

const char TEXT_FILE_OPEN_ERROR[] = "ファイルオープンエラー";
const char TEXT_GETMESSAGE_ERROR[] = "GetMessageエラー";
const char TITLE_GETMESSAGE_ERROR[] = "Error";
const char FMT_SUMMARY[] = "問題数%5d : 誤答数%5d: 無回答数%5d";
const char TITLE_ALL_DONE[] = "全問終了しました";
const char FMT_TITLE_LINE[] = "Vantorel %3d/%3d miss:%d";
const char MARK_CORRECT[] = "○";
const char MARK_WRONG[] = "×";
