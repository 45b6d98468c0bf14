// The test sheet and its answer key as the author's tool writes them, read
// back question by question: every question with its text as the quiz shows
// it, its picture's own bytes inside the file, one box per choice, the right
// choices marked in the key alone and listed in its table; HTML's characters
// escaped; the choices in an order of the seed's, the same on sheet and key;
// and the files it refuses.
#include "base64decode.h"
#include "runchecker.h"

#include "tools/cp932/cp932.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct ChoiceSeen {
  std::string label;
  std::string text;
  bool marked;     // the key's check mark
  bool rightWord;  // the key's 「正解」 beside it
};

struct QuestionSeen {
  int number = 0;
  std::string text;
  std::vector<std::string> pictures;  // the bytes of each embedded picture
  std::vector<std::string> alts;      // each picture's text alternative
  std::vector<ChoiceSeen> choices;
  int boxes = 0;
  bool saysNoChoice = false;
  bool saysNoneRight = false;
  std::vector<std::string> explanation;  // its paragraphs
};

struct SheetSeen {
  std::vector<QuestionSeen> questions;
  std::vector<std::string> keyTable;  // "問1 ①③", one a question
};

// The text between open and close from *at on, *at moved past it; "" and
// npos when there is none.
std::string Take(const std::string& s, const std::string& open, const std::string& close, size_t* at) {
  size_t start = s.find(open, *at);
  if (start == std::string::npos) {
    *at = std::string::npos;
    return "";
  }
  start += open.size();
  size_t end = s.find(close, start);
  *at = end == std::string::npos ? end : end + close.size();
  return s.substr(start, end - start);
}

std::string Unescaped(const std::string& html) {
  static const std::pair<const char*, const char*> kReferences[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&#9;", "\t"}, {"&amp;", "&"}};
  std::string text;
  for (size_t i = 0; i < html.size();) {
    bool replaced = false;
    for (const auto& r : kReferences) {
      if (html.compare(i, std::strlen(r.first), r.first) == 0) {
        text += r.second;
        i += std::strlen(r.first);
        replaced = true;
        break;
      }
    }
    if (!replaced) text += html[i++];
  }
  return text;
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + what.size())) n++;
  return n;
}

QuestionSeen ReadQuestion(const std::string& section) {
  QuestionSeen q;
  size_t at = 0;
  q.number = std::stoi(Take(section, "<h2>問", "</h2>", &at));
  q.text = Unescaped(Take(section, "<p class=\"text\">", "</p>", &at));
  for (size_t p = 0; p != std::string::npos;) {
    std::string digits = Take(section, "src=\"data:image/bmp;base64,", "\"", &p);
    if (p == std::string::npos) break;
    q.pictures.push_back(FromBase64(digits));
    q.alts.push_back(Unescaped(Take(section, "alt=\"", "\"", &p)));
  }
  q.boxes = Count(section, "<span class=\"box\"></span>");
  q.saysNoChoice = section.find("(選択肢なし)") != std::string::npos;
  q.saysNoneRight = section.find("正しい選択肢はない。") != std::string::npos;
  size_t explained = 0;
  std::string explanation = Take(section, "<div class=\"explanation\"><h3>解説</h3>", "</div>", &explained);
  for (size_t p = 0;;) {
    std::string paragraph = Take(explanation, "<p>", "</p>", &p);
    if (p == std::string::npos) break;
    q.explanation.push_back(Unescaped(paragraph));
  }
  for (size_t p = 0;;) {
    size_t start = section.find("<li", p);
    if (start == std::string::npos) break;
    std::string li = Take(section, "<li", "</li>", &start);
    p = start;
    size_t in = 0;
    ChoiceSeen c;
    c.marked = li.rfind(" class=\"right\">", 0) == 0;
    c.label = Take(li, "<span class=\"label\">", "</span>", &in);
    c.text = Unescaped(Take(li, "<span class=\"choice\">", "</span>", &in));
    c.rightWord = li.find("<span class=\"mark\">正解</span>") != std::string::npos;
    q.choices.push_back(c);
  }
  return q;
}

SheetSeen ReadSheet(const std::string& html) {
  SheetSeen sheet;
  for (size_t at = 0;;) {
    std::string section = Take(html, "<section class=\"question\"", "</section>", &at);
    if (at == std::string::npos) break;
    sheet.questions.push_back(ReadQuestion(section));
  }
  size_t at = 0;
  std::string table = Take(html, "<section class=\"keytable\">", "</section>", &at);
  for (size_t p = 0;;) {
    std::string no = Take(table, "<span class=\"no\">", "</span>", &p);
    if (p == std::string::npos) break;
    sheet.keyTable.push_back(no + " " + Take(table, "<span class=\"answer\">", "</span>", &p));
  }
  return sheet;
}

// A question of the fixture, in UTF-8: the question text as the file holds
// it and as the quiz's question box shows it.
struct Fixture {
  std::string inFile;
  std::string shown;
  std::string picture;  // "" for a text question
  std::vector<std::string> correct;
  std::vector<std::string> incorrect;
  std::vector<std::string> explanation;  // its ;feedback: lines, shown in the key alone
};

const Fixture kFixtures[] = {
    {"次のうち、偶数であるものをすべて選べ。", "次のうち、偶数であるものをすべて選べ。", "", {"2", "10"}, {"3", "7"},
     {"2 で割り切れる数が偶数。", "<b>0</b> & 負の数も。"}},
    {"図の処理の流れについて、正しい記述を選べ。", "図の処理の流れについて、正しい記述を選べ。", "PIPELINE",
     {"記述ア"}, {"記述イ", "記述ウ"}, {}},
    // HTML's own characters, "&&" (one "&" in the box) and a single "&",
    // kept as the author wrote it; in a choice "&" stands as it is.
    {"<b>not bold</b> && \"quoted\" 'single' x<y>z & lone", "<b>not bold</b> & \"quoted\" 'single' x<y>z & lone",
     "", {"<i>", "a&&b"}, {"\"q\"", "> <br>"}, {}},
    {"十択", "十択", "MM1", {"一", "二", "三"}, {"四", "五", "六", "七", "八", "九", "十"}, {}},
    {"十択、一行", "十択、一行", "", {}, {"a 1", "a 2", "a 3", "a 4", "a 5", "a 6", "a 7", "a 8", "a 9", "last"}, {}},
    {"正解なし", "正解なし", "", {}, {"x", "y"}, {"どれも誤り。"}},
    {"選択肢のない問題", "選択肢のない問題", "", {}, {}, {"考えるだけの問題。"}},
};

std::string Joined(const std::vector<std::string>& texts) {
  std::string line;
  for (const std::string& t : texts) line += (line.empty() ? "" : ",") + t;
  return line;
}

// The fixture as a question file, numbered 1 to N, in CP932.
std::string FixtureFile() {
  std::string file;
  int no = 0;
  for (const Fixture& f : kFixtures) {
    size_t choices = f.correct.size() + f.incorrect.size();
    file += (f.picture.empty() ? "#" : "$") + std::to_string(++no) + "," + std::to_string(choices) + "," +
            std::to_string(f.correct.size()) + (f.picture.empty() ? "" : "," + f.picture) + "\r\n";
    file += f.inFile + "\r\n";
    if (!f.correct.empty()) file += Joined(f.correct) + "\r\n";
    if (!f.incorrect.empty()) file += Joined(f.incorrect) + "\r\n";
    for (const std::string& paragraph : f.explanation) file += ";feedback: " + paragraph + "\r\n";
    file += "\r\n";
  }
  return cp932::FromUtf8(file);
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

struct Written {
  std::string sheet;
  std::string key;
};

Written WriteSheetAndKey(const std::string& name, const std::string& questionFile,
                         const std::vector<std::string>& options = {}) {
  std::string in = WriteTempFile(name + ".txt", questionFile);
  Written w;
  for (bool key : {false, true}) {
    std::string out = Path(name + (key ? "-key.html" : "-sheet.html"));
    std::vector<std::string> args = {"sheet"};
    if (key) args.push_back("--key");
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(in);
    args.push_back(out);
    CheckerRun run = RunChecker(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    (key ? w.key : w.sheet) = ReadAll(out);
  }
  return w;
}

TEST(Sheet, EveryQuestionAndChoiceWithTheRightOnesMarkedInTheKeyAlone) {
  Written w = WriteSheetAndKey("sheet-fixture", FixtureFile());
  static const char* const kLabels[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨", "⑩"};
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "key" : "sheet");
    SheetSeen seen = ReadSheet(key ? w.key : w.sheet);
    ASSERT_EQ(seen.questions.size(), std::size(kFixtures));
    EXPECT_EQ(seen.keyTable.size(), key ? std::size(kFixtures) : 0u);
    for (size_t i = 0; i < std::size(kFixtures); i++) {
      const Fixture& f = kFixtures[i];
      const QuestionSeen& q = seen.questions[i];
      SCOPED_TRACE("question " + std::to_string(i + 1));
      EXPECT_EQ(q.number, static_cast<int>(i + 1));
      EXPECT_EQ(q.text, f.shown);
      std::vector<std::string> all = f.correct;
      all.insert(all.end(), f.incorrect.begin(), f.incorrect.end());
      std::vector<std::string> texts, marked, rightLabels;
      for (size_t c = 0; c < q.choices.size(); c++) {
        const ChoiceSeen& choice = q.choices[c];
        EXPECT_EQ(choice.label, kLabels[c]);
        EXPECT_EQ(choice.marked, choice.rightWord) << choice.text;
        texts.push_back(choice.text);
        if (choice.marked) marked.push_back(choice.text);
        if (std::find(f.correct.begin(), f.correct.end(), choice.text) != f.correct.end())
          rightLabels.push_back(choice.label);
      }
      EXPECT_EQ(Sorted(texts), Sorted(all));
      EXPECT_EQ(q.boxes, static_cast<int>(all.size()));
      EXPECT_EQ(q.saysNoChoice, all.empty());
      EXPECT_EQ(q.saysNoneRight, key && f.correct.empty() && !all.empty());
      EXPECT_EQ(q.explanation, key ? f.explanation : std::vector<std::string>());
      EXPECT_EQ(Sorted(marked), key ? Sorted(f.correct) : std::vector<std::string>());
      if (key) {
        std::string labels;
        for (const std::string& l : rightLabels) labels += l;
        EXPECT_EQ(seen.keyTable[i], "問" + std::to_string(i + 1) + " " + (labels.empty() ? "なし" : labels));
      }
    }
  }
}

// The description a picture has in resources/picture_descriptions.txt, read
// here on its own: its line is the name, blanks, then the text.
std::string DescriptionOf(const std::string& name) {
  std::string all = ReadAll(std::string(VANTOREL_SOURCE_DIR) + "/resources/picture_descriptions.txt");
  size_t at = all.find("\n" + name + " ");
  if (at == std::string::npos) return "";
  size_t text = all.find_first_not_of(' ', at + 1 + name.size());
  return all.substr(text, all.find('\n', text) - text);
}

TEST(Sheet, PicturesAreInTheFileWithTheirOwnBytes) {
  Written w = WriteSheetAndKey("sheet-pictures", FixtureFile());
  for (const std::string* html : {&w.sheet, &w.key}) {
    SheetSeen seen = ReadSheet(*html);
    ASSERT_EQ(seen.questions.size(), std::size(kFixtures));
    for (size_t i = 0; i < std::size(kFixtures); i++) {
      const std::string& name = kFixtures[i].picture;
      SCOPED_TRACE(name);
      std::vector<std::string> expected;
      std::vector<std::string> described;
      if (!name.empty()) {
        expected.push_back(ReadAll(std::string(VANTOREL_SOURCE_DIR) + "/resources/pictures/" + name + ".bmp"));
        described.push_back(DescriptionOf(name));
      }
      EXPECT_EQ(seen.questions[i].pictures, expected);
      // Read aloud, the sheet says what the figure shows, as the quiz's
      // screen-reader descriptions do.
      EXPECT_EQ(seen.questions[i].alts, described);
    }
    // Nothing is fetched from elsewhere when the file is opened or printed.
    for (const char* outside : {"src=\"http", "src=\"file", "href=", "url(", "@import"})
      EXPECT_EQ(html->find(outside), std::string::npos) << outside;
  }
}

TEST(Sheet, HtmlsOwnCharactersAreText) {
  Written w = WriteSheetAndKey("sheet-escaping", FixtureFile());
  for (const std::string* html : {&w.sheet, &w.key}) {
    size_t body = html->find("<body>");
    ASSERT_NE(body, std::string::npos);
    for (const char* tag : {"<b>", "</b>", "<i>", "<br>", "\"quoted\"", "x<y>z", "\"q\""})
      EXPECT_EQ(html->find(tag, body), std::string::npos) << tag;
    // Every "&" starts a character reference.
    for (size_t at = html->find('&', body); at != std::string::npos; at = html->find('&', at + 1)) {
      size_t semicolon = html->find(';', at);
      ASSERT_NE(semicolon, std::string::npos);
      std::string reference = html->substr(at, semicolon - at + 1);
      EXPECT_TRUE(reference == "&amp;" || reference == "&lt;" || reference == "&gt;" || reference == "&quot;" ||
                  reference == "&nbsp;" || reference == "&#9;")
          << reference;
    }
  }
}

// The sample's choices, question by question, as listed.
std::vector<std::vector<std::string>> ChoiceOrders(const std::string& html) {
  std::vector<std::vector<std::string>> orders;
  for (const QuestionSeen& q : ReadSheet(html).questions) {
    orders.emplace_back();
    for (const ChoiceSeen& c : q.choices) orders.back().push_back(c.text);
  }
  return orders;
}

TEST(Sheet, TheSeedsOrderIsTheSameOnSheetAndKeyAndGivesNoAnswerAway) {
  std::string sample = ReadAll(VANTOREL_SAMPLE);
  Written plain = WriteSheetAndKey("sheet-sample", sample);
  Written seeded = WriteSheetAndKey("sheet-sample-seed", sample, {"--seed", "4242"});
  std::vector<std::vector<std::string>> order = ChoiceOrders(plain.sheet);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(ChoiceOrders(plain.key), order);
  EXPECT_EQ(ChoiceOrders(seeded.key), ChoiceOrders(seeded.sheet));
  EXPECT_NE(ChoiceOrders(seeded.sheet), order);
  // The file holds the right choices first; on the sheet some stand after a wrong one.
  int rightAfterWrong = 0;
  for (const QuestionSeen& q : ReadSheet(plain.key).questions) {
    bool wrongSeen = false;
    for (const ChoiceSeen& c : q.choices) {
      if (!c.marked) wrongSeen = true;
      else if (wrongSeen) rightAfterWrong++;
    }
  }
  EXPECT_GT(rightAfterWrong, 0);
}

TEST(Sheet, RefusesWhatItCannotMakeASheetOf) {
  std::string good = WriteTempFile("sheet-good.txt", "#1,2,1\r\nq\r\na\r\nb\r\n");
  std::string bad = WriteTempFile("sheet-bad.txt", "#1,3,1\r\nq\r\na\r\nb\r\n");
  std::string utf8 = WriteTempFile("sheet-utf8.txt", "#1,2,1\nこれは UTF-8\nはい\nいいえ\n");
  std::string folder = Path("sheet-folder");
  mkdir(folder.c_str(), 0755);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* said;  // what stderr holds
    std::string out;   // the output, which must not be written
  };
  const std::string out = Path("sheet-refused.html");
  const Case cases[] = {
      {"no such file", {Path("sheet-none.txt"), out}, 2, "読めません", out},
      {"a folder", {folder, out}, 2, "読めません", out},
      {"the quiz would stop", {bad, out}, 1, "不正解項目数がデータと一致しません", out},
      {"UTF-8", {utf8, out}, 1, "UTF-8", out},
      {"the input as output", {good, good}, 2, "出力ファイルが問題ファイルと同じです", ""},
      {"the input as output, spelt otherwise", {good, Path("./sheet-good.txt")}, 2, "出力ファイルが問題ファイルと同じです", ""},
      {"an output in no folder", {good, Path("no-folder/sheet.html")}, 2, "書き込めません", ""},
      {"one operand", {good}, 2, "使い方: vantorel-questions sheet ", out},
      {"an unknown option", {"--answers", good, out}, 2, "使い方: vantorel-questions sheet ", out},
  };
  const std::string goodBytes = ReadAll(good);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(out.c_str());
    std::vector<std::string> args = {"sheet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CheckerRun run = RunChecker(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    if (!c.out.empty()) {
      EXPECT_EQ(ReadAll(c.out), "(no file)");
    }
    EXPECT_EQ(ReadAll(good), goodBytes);
  }
  // The good file itself makes a sheet, so the cases above fail for their own reason.
  EXPECT_EQ(RunChecker({"sheet", good, out}).exitCode, 0);
  EXPECT_NE(ReadAll(out).find("<section class=\"question\""), std::string::npos);
}

}  // namespace
