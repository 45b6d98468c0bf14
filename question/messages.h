// The loader's texts, CP932 bytes (messages.cpp is compiled to CP932).
#pragma once

extern const char MSG_ERROR_TITLE[];            // エラー
extern const char MSG_DATA_READ_ERROR[];        // no such question, or an incomplete header
extern const char MSG_ITEM_COUNT_ERROR[];       // the header's counts are out of range
extern const char MSG_CORRECT_COUNT_ERROR[];    // correct-choices line does not match
extern const char MSG_INCORRECT_COUNT_ERROR[];  // incorrect-choices line does not match
extern const char FMT_QUESTION_BOX[];           // number line, then the question text

// The message of the box for a failed LoadStep (LOAD_HEADER to
// LOAD_INCORRECT_LINE); NULL for LOAD_DONE.
const char* LoadErrorMessage(int step);
