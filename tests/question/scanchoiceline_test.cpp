// The choice-line scan: the field count and the texts of fields 1 to 9 and
// of the tenth field, which follows its own rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questionfixture.h"

namespace {

using Fields = std::vector<std::string>;

// One choice line and the fields expected from it; slots past the last field must stay untouched.
struct ScanCase {
  const char* name;
  std::string line;
  Fields fields;  // the count is fields.size()
};

// The separator goes in front of each part but the first, so no trailing comma is made; the
// callers add one where they need it.
std::string Join(const std::vector<std::string>& parts, const std::string& sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
  return out;
}

// 100 bytes is the longest text a field keeps, so X100 just fits and X120 is what gets cut.
const std::string X100(100, 'x');
const std::string X120(120, 'x');
const Fields NINE = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

Fields NinePlus(const std::string& tenth) {
  Fields f = NINE;
  f.push_back(tenth);
  return f;
}

TEST(ScanChoiceLine, CountsAndCopiesTheFields) {
  // Nine digits and nine commas: 18 bytes, so whatever a case appends starts the tenth field at
  // offset 18.
  const std::string nine = Join(NINE, ",") + ",";
  // Fields 1 to 9 keep blanks and CR, and an empty one ends the scan. A field longer than 100
  // bytes also ends it, since the byte after the cut is not a comma: X100 followed by "y,b" gives
  // one field, and b is lost. The tenth field skips leading blanks, stops at the next blank or CR
  // and takes commas as text, so "10,11" stays one text.
  const ScanCase cases[] = {
      {"two texts", "2,10\n", {"2", "10"}},
      {"without LF", "2,10", {"2", "10"}},
      {"trailing comma", "2,10,\n", {"2", "10"}},
      {"comma at the start", ",2,10\n", {}},
      {"two commas in a row", "2,,10\n", {"2"}},
      {"empty line", "\n", {}},
      {"no text at all", "", {}},
      {"blanks are kept", " 2 , \t10 \n", {" 2 ", " \t10 "}},
      {"CR is text", "a\r,b\r\n", {"a\r", "b\r"}},
      {"zero byte ends the text", std::string("a,b\0,c\n", 7), {"a", "b"}},
      {"ideographic comma is text", "a\x81\x41" "b,c\n", {"a\x81\x41" "b", "c"}},
      {"second bytes 0x5C and 0x7C", "\x95\x5C,\x83\x7C\x95\x5C\n",
       {"\x95\x5C", "\x83\x7C\x95\x5C"}},
      {"field of 100 bytes", X100 + ",b\n", {X100, "b"}},
      {"last field of 120 bytes is cut", "a," + X120 + "\n", {"a", X100}},
      {"earlier field of 101 bytes ends the line", X100 + "y,b\n", {X100}},
      {"earlier field of 120 bytes ends the line", "a," + X120 + ",b\n", {"a", X100}},
      {"nine texts", Join(NINE, ",") + "\n", NINE},
      {"nine texts, trailing comma", nine + "\n", NINE},
      {"nine texts, blanks after the ninth comma", nine + " \t\r\n", NINE},
      {"ninth field cut ends the line", "1,2,3,4,5,6,7,8," + X120 + ",10\n",
       {"1", "2", "3", "4", "5", "6", "7", "8", X100}},
      {"ten texts", nine + "10\n", NinePlus("10")},
      {"tenth without LF", nine + "10", NinePlus("10")},
      {"tenth after blanks", nine + " \t10\n", NinePlus("10")},
      {"tenth ends at a blank", nine + "te n\n", NinePlus("te")},
      {"tenth ends at CR", nine + "ten\r\n", NinePlus("ten")},
      {"eleven texts join in the tenth", nine + "10,11\n", NinePlus("10,11")},
      {"tenth keeps commas up to a blank", nine + ",10,11 12\n", NinePlus(",10,11")},
      {"tenth of 120 bytes is cut", nine + X120 + "\n", NinePlus(X100)},
      {"tenth second bytes 0x5C and 0x7C", nine + "\x95\x5C\x83\x7C\n",
       NinePlus("\x95\x5C\x83\x7C")},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": line \"" + Escaped(c.line) + "\"");
    char strItem[CHOICE_FIELDS][CHOICE_TEXT_SIZE];
    // A known text in each slot shows whether the scan wrote to a slot beyond the count it
    // returned.
    for (auto& slot : strItem) snprintf(slot, CHOICE_TEXT_SIZE, "unread");
    int count = ScanChoiceLine(c.line.c_str(), strItem);
    // Has to stop the test on a mismatch, because count decides below how far c.fields is indexed.
    ASSERT_EQ(count, static_cast<int>(c.fields.size()));
    for (int i = 0; i < CHOICE_FIELDS; ++i) {
      std::string expected = i < count ? c.fields[i] : "unread";
      EXPECT_EQ(Escaped(strItem[i]), Escaped(expected)) << "slot " << i;
    }
  }
}

// Where the reading ended, which tells what of the line was never read.
TEST(ScanChoiceLine, SaysWhereTheReadingEnded) {
  const std::string nine = Join(NINE, ",") + ",";
  struct StopCase {
    const char* name;
    std::string line;
    int stop;
  };
  // Stops are byte offsets from the start of the line. "a,b,\n" stops at 4, on the LF behind the
  // trailing comma. After the ninth comma with just a blank following, the stop is 18, so the
  // skipped blank is not included; with "te n" it is 18 + 2 = 20, on the blank after "te".
  const StopCase cases[] = {
      {"at the LF", "a,b\n", 3},
      {"after a trailing comma", "a,b,\n", 4},
      {"at an empty field", "a,,b\n", 2},
      {"after a cut field", X120 + ",b\n", 100},
      {"after the ninth comma when no tenth text follows", nine + " \n", 18},
      {"at the blank that ends the tenth text", nine + "te n\n", 20},
      {"at a zero byte", std::string("a\0,b\n", 5), 1},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    char strItem[CHOICE_FIELDS][CHOICE_TEXT_SIZE];
    // No case expects -1, so a scan that leaves stop unset fails.
    int stop = -1;
    ScanChoiceLine(c.line.c_str(), strItem, &stop);
    EXPECT_EQ(stop, c.stop);
  }
}

}  // namespace
