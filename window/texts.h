// The window's own texts, CP932 bytes (texts.cpp is compiled to CP932).
#pragma once

extern const char TEXT_FILE_OPEN_ERROR[];
extern const char TEXT_GETMESSAGE_ERROR[];
extern const char TITLE_GETMESSAGE_ERROR[];
extern const char FMT_SUMMARY[];
extern const char TITLE_ALL_DONE[];
extern const char FMT_TITLE_LINE[];
extern const char MARK_CORRECT[];
extern const char MARK_WRONG[];
