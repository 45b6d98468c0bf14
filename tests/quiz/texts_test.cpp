// Every fixed text of the program is the CP932 spelling of its Japanese
// text, byte for byte (the sources are UTF-8 and compiled to CP932).
#include "tests/quiz/scenario_runner.h"

#include "question/messages.h"
#include "window/texts.h"

#include <gtest/gtest.h>

namespace {

// One text in two spellings: bytes is what the program holds, utf8 is what a reader can check, and
// name identifies the entry in a failure message.
struct FixedText {
  const char* name;
  const char* bytes;
  const char* utf8;
};

// Format strings are compared unexpanded, so changing %03d to %3d in the question box text fails
// here too.
const FixedText kTexts[] = {
    {"error title", MSG_ERROR_TITLE, "エラー"},
    {"data read error", MSG_DATA_READ_ERROR, "データ読み込みエラー"},
    {"item count error", MSG_ITEM_COUNT_ERROR, "解凍項目データ数エラー"},
    {"correct count error", MSG_CORRECT_COUNT_ERROR, "正解項目数がデータと一致しません"},
    {"incorrect count error", MSG_INCORRECT_COUNT_ERROR, "不正解項目数がデータと一致しません"},
    {"question box", FMT_QUESTION_BOX, "問題番号%03d\n%s"},
    {"file open error", TEXT_FILE_OPEN_ERROR, "ファイルオープンエラー"},
    {"message loop error", TEXT_GETMESSAGE_ERROR, "GetMessageエラー"},
    {"message loop error title", TITLE_GETMESSAGE_ERROR, "Error"},
    {"summary", FMT_SUMMARY, "問題数%5d : 誤答数%5d: 無回答数%5d"},
    {"summary title", TITLE_ALL_DONE, "全問終了しました"},
    {"title line", FMT_TITLE_LINE, "Vantorel %3d/%3d miss:%d"},
    {"correct mark", MARK_CORRECT, "○"},
    {"wrong mark", MARK_WRONG, "×"},
};

TEST(FixedTexts, AreCp932OfTheirJapaneseSpelling) {
  for (const FixedText& t : kTexts) {
    // Wrapping bytes in std::string compares contents, not pointers. A mismatch doesn't stop the
    // loop, so one run reports every wrong text.
    EXPECT_EQ(std::string(t.bytes), Utf8ToCp932(t.utf8))
        << t.name << ": expected the CP932 of " << t.utf8 << ", actual "
        << Cp932ToUtf8ForMessages(t.bytes);
  }
}

// These bytes are written out by hand, so this check doesn't depend on Utf8ToCp932, which supplies
// the expected side above.
TEST(FixedTexts, MarksAreTheirKnownBytes) {
  EXPECT_EQ(std::string(MARK_CORRECT), "\x81\x9B");
  EXPECT_EQ(std::string(MARK_WRONG), "\x81\x7E");
}

}  // namespace
