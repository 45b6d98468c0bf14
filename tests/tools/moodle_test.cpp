// Moodle XML and GIFT: question files exported and imported back give the
// same blocks, byte for byte; the sample keeps every text, answer key and
// picture; Moodle XML's own features are imported, reported or refused as
// the question file can hold them; GIFT is written as Moodle reads it, and
// the sample's GIFT read back keeps every text, choice, grade, picture name and
// explanation.
#include "base64decode.h"
#include "runchecker.h"

#include "tests/tools/loadevery.h"
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/htmltext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Files in the form the importers write: CR LF, an empty line between blocks.
std::string Lines(const std::vector<std::string>& lines) {
  // The line end goes after the last line too, so a file built here ends in CR LF. An empty string
  // in the list becomes the empty line between two blocks.
  std::string file;
  for (const std::string& l : lines) file += l + "\r\n";
  return file;
}

struct RoundTrip {
  const char* name;
  std::string file;  // CP932
};

const RoundTrip kRoundTrips[] = {
    {"text_and_picture", Lines({"#1,4,2", "q1", "2,10", "3,7", "", "$2,3,1,PIPELINE",
                                "\x90\x7D\x82\xCC\x8F\x88\x97\x9D", "a", "b,c"})},
    {"no_correct_and_no_choice", Lines({"#1,2,0", "none right", "x,y", "", "#2,0,0", "text alone"})},
    {"all_correct", Lines({"#1,3,3", "all", "a,b,c"})},
    // HTML's and GIFT's own characters, blanks HTML would fold, a tab.
    {"special_characters",
     Lines({"#1,4,1", "<b>not bold</b> && \"quoted\" ~ = # { } : \\", "  two  blanks ", "a\tb,~tilde, x"})},
    // Ten texts on a line: the last without a blank, the others with.
    {"ten_choices", Lines({"#1,10,0", "ten", "a 1,a 2,a 3,a 4,a 5,a 6,a 7,a 8,a 9,last"})},
};

// The question types and grades written, in the order of the answers.
std::string TypesAndGrades(const std::string& xml) {
  std::string found;
  // Stops at each t or f, the first letters of the two keys, and compares the whole key there.
  // Other words with these letters match neither key and are passed over. The values come out in
  // file order, each followed by a blank, which the expected strings must have too.
  for (size_t at = 0; (at = xml.find_first_of("tf", at)) != std::string::npos; ++at) {
    for (const char* key : {"type=\"", "fraction=\""}) {
      if (xml.compare(at, std::strlen(key), key) == 0) {
        size_t start = at + std::strlen(key);
        found += xml.substr(start, xml.find('"', start) - start) + " ";
      }
    }
  }
  return found;
}

TEST(MoodleXml, ExportedAndImportedBackGivesTheSameFile) {
  // An empty mode stands for the default question type. Both modes use the same file names, so the
  // second pass writes over the files of the first.
  for (const char* mode : {"", "--all-or-nothing"}) {
    for (const RoundTrip& c : kRoundTrips) {
      SCOPED_TRACE(std::string(c.name) + " " + mode);
      std::string in = WriteTempFile(std::string("moodle-") + c.name + ".txt", c.file);
      std::string xml = Path(std::string("moodle-") + c.name + ".xml");
      std::string back = Path(std::string("moodle-") + c.name + "-back.txt");
      std::vector<std::string> args = {"export-moodle", in, xml};
      // The option goes right after the command name, before the two paths.
      if (*mode) args.insert(args.begin() + 1, mode);
      CheckerRun out = RunChecker(args);
      ASSERT_EQ(out.exitCode, 0) << out.err;
      CheckerRun imported = RunChecker({"import-moodle", xml, back});
      ASSERT_EQ(imported.exitCode, 0) << imported.err;
      EXPECT_EQ(ReadAll(back), c.file);
    }
  }
}

TEST(MoodleXml, GradesOfEitherQuestionType) {
  std::string in = WriteTempFile("moodle-grades.txt", Lines({"#1,4,3", "q", "a,b,c", "d"}));
  ASSERT_EQ(RunChecker({"export-moodle", in, Path("grades.xml")}).exitCode, 0);
  // Three right choices share 100, so each gets 33.33333, and the wrong one gets -100. With
  // --all-or-nothing the type changes to multichoiceset, where a right choice is 100 and a wrong
  // one 0.
  EXPECT_EQ(TypesAndGrades(ReadAll(Path("grades.xml"))), "multichoice 33.33333 33.33333 33.33333 -100 ");
  ASSERT_EQ(RunChecker({"export-moodle", "--all-or-nothing", in, Path("grades.xml")}).exitCode, 0);
  EXPECT_EQ(TypesAndGrades(ReadAll(Path("grades.xml"))), "multichoiceset 100 100 100 0 ");
}

// A picture the catalogue lacks has no file to embed: the question goes out
// without one, as the quiz shows it, and the export says so.
TEST(MoodleXml, PictureNotInTheCatalogueIsLeftOut) {
  std::string in = WriteTempFile("moodle-no-picture.txt", Lines({"$1,1,1,NOSUCHPICTURE", "q", "a"}));
  CheckerRun run = RunChecker({"export-moodle", in, Path("no-picture.xml")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find(":1: warning: 問題 1: 画像名 NOSUCHPICTURE はクイズの画像にないので、画像のない問題として書き出します。"),
            std::string::npos)
      << run.err;
  std::string xml = ReadAll(Path("no-picture.xml"));
  EXPECT_EQ(xml.find("<img"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<file"), std::string::npos) << xml;
}

// Every question as the quiz's loader reads it.
struct Loaded {
  int kind;
  std::string picture, text;
  std::vector<std::string> correct, incorrect;
  bool operator==(const Loaded& o) const {
    return kind == o.kind && picture == o.picture && text == o.text && correct == o.correct &&
           incorrect == o.incorrect;
  }
};

// Texts stay in CP932 with the line end the loader leaves, since both sides of the comparison come
// through here. Choices are read from strItem directly and not through disp[], so the shuffled
// display order has no part in it and the order in the file is compared as well.
std::vector<Loaded> LoadAll(const std::string& path) {
  std::vector<Loaded> all;
  for (const Question& q : LoadEveryQuestion(path)) {
    // The picture name is taken for kind 2 only, so whatever strBitmap holds for another kind
    // cannot make two questions differ.
    Loaded l{q.kind, q.kind == 2 ? q.strBitmap : "", q.text.strText, {}, {}};
    // strItem has the right choices first, so with correctnum 2 the items 0 and 1 are right and
    // the rest wrong.
    for (int i = 0; i < q.itemnum; i++) (i < q.correctnum ? l.correct : l.incorrect).push_back(q.strItem[i]);
    all.push_back(l);
  }
  return all;
}

TEST(MoodleXml, TheSampleComesBackWithEveryTextKeyAndPicture) {
  std::string xml = Path("sample.xml");
  std::string back = Path("sample-back.txt");
  CheckerRun out = RunChecker({"export-moodle", VANTOREL_SAMPLE, xml});
  ASSERT_EQ(out.exitCode, 0) << out.err;
  // What Moodle cannot hold is said: the questions without a right choice.
  EXPECT_NE(out.err.find("正解の選択肢がありません。"), std::string::npos) << out.err;
  CheckerRun imported = RunChecker({"import-moodle", xml, back});
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  std::vector<Loaded> sample = LoadAll(VANTOREL_SAMPLE);
  // The count comes first because a file that cannot be opened loads as an empty list, and two
  // empty lists would compare equal.
  ASSERT_EQ(sample.size(), 44u);
  EXPECT_TRUE(LoadAll(back) == sample);

  // Each picture question carries its picture's own file.
  std::string text = ReadAll(xml);
  int pictures = 0;
  // Walks the file elements one by one. The body moves the position past the tag it has read, so
  // the next search finds the following element and the count rises once per picture.
  for (size_t at = 0; (at = text.find("<file name=\"", at)) != std::string::npos; ++pictures) {
    size_t nameEnd = text.find(".bmp\"", at);
    std::string name = text.substr(at + 12, nameEnd - at - 12);
    // The base64 text lies between the end of the opening tag and the next "<", a character base64
    // does not use.
    size_t start = text.find('>', nameEnd) + 1;
    std::string bytes = FromBase64(text.substr(start, text.find('<', start) - start));
    EXPECT_EQ(bytes, ReadAll(std::string(VANTOREL_SOURCE_DIR) + "/resources/pictures/" + name + ".bmp"))
        << name;
    at = start;
  }
  int pictureQuestions = 0;
  for (const Loaded& l : sample) pictureQuestions += l.kind == 2;
  EXPECT_EQ(pictures, pictureQuestions);
}

std::string MoodleQuiz(const std::string& questions) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

// The text is put into the XML as it stands, without CDATA. A caller must escape it as XML, and
// "<p>b</p>" becomes real child elements of the text element.
std::string Answer(const char* fraction, const std::string& text, const char* feedback = "") {
  return std::string("<answer fraction=\"") + fraction + "\" format=\"html\"><text>" + text +
         "</text><feedback><text>" + feedback + "</text></feedback></answer>\n";
}

std::string Multichoice(const std::string& text, const std::string& answers, const char* single = "false",
                        const std::string& more = "") {
  return "<question type=\"multichoice\">\n"
         "<questiontext format=\"html\"><text><![CDATA[" + text + "]]></text></questiontext>\n"
         "<single>" + single + "</single>\n" + more + answers + "</question>\n";
}

std::string Repeated(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; i++) r += s;
  return r;
}

// A bank larger than one chunk of the reader (64 KiB), its questions and
// their characters cut by the chunks anywhere.
std::string ManyQuestions(int count) {
  std::string questions;
  for (int n = 1; n <= count; n++)
    questions += Multichoice("第" + std::to_string(n) + "問、あいうえお", Answer("100", "正解") + Answer("0", "誤り"));
  return MoodleQuiz(questions);
}

std::string ManyQuestionsFile(int count) {
  std::string file;
  for (int n = 1; n <= count; n++) {
    file += (n > 1 ? "\r\n" : "") + Lines({"#" + std::to_string(n) + ",2,1",
                                             cp932::FromUtf8("第" + std::to_string(n) + "問、あいうえお"),
                                             cp932::FromUtf8("正解"), cp932::FromUtf8("誤り")});
  }
  return file;
}

struct ImportCase {
  const char* name;
  std::string xml;
  int exitCode;
  std::string file;  // the question file written (CP932), when exitCode is 0
  const char* says;  // a part of stderr, "" for nothing in particular
};

const ImportCase kImports[] = {
    {"html_entities_and_breaks",
     MoodleQuiz(Multichoice("<p>Line&nbsp;one</p>\n<p>two &amp; &lt;three&gt; &#x41;</p>",
                            Answer("50", "a") + Answer("50", "<p>b</p>") + Answer("-100", "c"))),
     0, Lines({"#1,3,2", "Line one two && <three> A", "a,b", "c"}), ""},
    {"formatting_is_reported",
     MoodleQuiz(Multichoice("<p><b>bold</b> and <sub>low</sub></p>", Answer("100", "a"))), 0,
     Lines({"#1,1,1", "bold and low", "a"}), "HTML の書式 <b><sub> は取り込まず"},
    {"single_answer_takes_the_best_grade",
     MoodleQuiz(Multichoice("q", Answer("100", "best") + Answer("50", "half") + Answer("0", "no"), "true")),
     0, Lines({"#1,3,1", "q", "best", "half,no"}), "部分点の選択肢は不正解として取り込みます"},
    {"plain_text_format",
     MoodleQuiz("<question type=\"multichoice\"><questiontext format=\"plain_text\"><text>a &lt;b&gt;\nc</text>"
                "</questiontext>" + Answer("100", "x") + "</question>\n"),
     0, Lines({"#1,1,1", "a <b> c", "x"}), ""},
    {"picture_of_the_quiz",
     MoodleQuiz(Multichoice("<p>see</p><img src=\"@@PLUGINFILE@@/pipeline.png\">", Answer("100", "a"))), 0,
     Lines({"$1,1,1,PIPELINE", "see", "a"}), ""},
    {"other_picture_is_reported",
     MoodleQuiz(Multichoice("<p>see</p><img src=\"@@PLUGINFILE@@/photo.jpg\">", Answer("100", "a"))), 0,
     Lines({"#1,1,1", "see", "a"}), "画像「photo.jpg」はクイズの画像にないので、取り込みません。"},
    {"answer_feedback_is_reported_and_general_feedback_kept",
     MoodleQuiz(Multichoice("q", Answer("100", "a", "well done"),
                            "false", "<generalfeedback><text>why</text></generalfeedback>\n")),
     0, Lines({"#1,1,1", "q", "a", ";feedback: why"}), "選択肢のフィードバックは取り込みません。"},
    {"other_types_are_reported",
     MoodleQuiz("<question type=\"category\"><category><text>$course$/x</text></category></question>\n"
                "<question type=\"truefalse\"><name><text>TF</text></name></question>\n" +
                Multichoice("q", Answer("100", "a"))),
     0, Lines({"#1,1,1", "q", "a"}), "種類 truefalse の問題は取り込みません"},
    {"eleven_answers",
     MoodleQuiz(Multichoice("q", Answer("100", "a") + Answer("0", "b") + Answer("0", "c") + Answer("0", "d") +
                                     Answer("0", "e") + Answer("0", "f") + Answer("0", "g") + Answer("0", "h") +
                                     Answer("0", "i") + Answer("0", "j") + Answer("0", "k"))),
     1, "", "選択肢が 11 個あります。1 問に 10 個までです。"},
    {"comma_in_an_answer", MoodleQuiz(Multichoice("q", Answer("100", "yes, always"))), 1, "",
     "選択肢「yes, always」: 選択肢に半角のカンマ「,」があります。"},
    {"character_cp932_lacks", MoodleQuiz(Multichoice("caf\xC3\xA9", Answer("100", "a"))), 1, "",
     "問題文: 「\xC3\xA9」(U+00E9) は CP932 にない文字です。"},
    {"answer_over_100_bytes", MoodleQuiz(Multichoice("q", Answer("100", std::string(101, 'x')))), 1, "",
     "選択肢が 101 バイトあり、100 バイト (全角 50 文字) を超えています。"},
    {"text_that_reads_as_a_header", MoodleQuiz(Multichoice("#5 is odd", Answer("100", "a"))), 1, "",
     "問題文が「#」で始まっています。"},
    {"not_xml", "<quiz><question>", 1, "", ": error: "},
    {"unknown_html_reference_is_told",
     MoodleQuiz(Multichoice("a &bogus; b", Answer("100", "a"))), 0, Lines({"#1,1,1", "a &&bogus; b", "a"}),
     "文字参照 &bogus; は HTML にない名前なので、そのまま文字として取り込みます。"},
    // XML has five entities; another needs a DOCTYPE, and tinyxml2 would
    // garble the text after it.
    {"undefined_xml_entity", MoodleQuiz("<question type=\"multichoice\"><questiontext><text>2&amp;3 2&times;3"
                                        "</text></questiontext>" + Answer("100", "a") + "</question>\n"),
     1, "", ".xml:3: error: XML にない実体参照 &times; があります。"},
    // tinyxml2's errors in words of the tool's own, at their line.
    {"element_never_closed", "<quiz>\n<question>", 1, "",
     ".xml:2: error: XML として読めません: 要素 <question> の終了タグがないか、"},
    {"attribute_without_quotes", "<quiz>\n<question type=multichoice/></quiz>", 1, "",
     ".xml:2: error: XML として読めません: 属性を読めません"},
    {"invalid_utf8_in_a_text", MoodleQuiz(Multichoice("caf\xE9", Answer("100", "a"))), 1, "",
     ".xml:4: error: 47 文字目のバイト 0xE9 は UTF-8 の文字になりません。"},
    {"utf8_cut_short_in_an_answer", MoodleQuiz(Multichoice("q", Answer("100", "\xE3\x81"))), 1, "",
     ".xml:6: error: 44 文字目のバイト 0xE3 は UTF-8 の文字になりません。"},
    // A file with no question would make a quiz that only shows its score.
    {"no_question", "<?xml version=\"1.0\"?>\n<quiz>\n</quiz>\n", 1, "",
     ".xml:2: error: 取り込める問題 (種類 multichoice か multichoiceset) がありません。"},
    {"only_other_types",
     MoodleQuiz("<question type=\"truefalse\"><name><text>TF</text></name></question>\n"), 1, "",
     ".xml:2: error: 取り込める問題 (種類 multichoice か multichoiceset) がありません。"},
    // Read a question at a time, with limits applied as it is read.
    {"many_questions", ManyQuestions(600), 0, ManyQuestionsFile(600), ""},
    {"more_questions_than_the_quiz_asks", ManyQuestions(1000), 1, "",
     ".xml:5997: error: 問題が 1000 問あります。クイズが出題するのは 999 問までです (この問題から先が 1000 問目から)。"},
    {"question_over_what_is_read",
     MoodleQuiz(Multichoice("q", Answer("100", "a")) + Multichoice("q", Answer("100", std::string(5 << 20, 'x')))), 1,
     "", ".xml:8: error: 問題が 4 MiB を超えていて、大きすぎます。"},
    {"bad_byte_past_the_first_chunk", ManyQuestions(600) + "caf\xE9", 1, "",
     ".xml:3604: error: 4 文字目のバイト 0xE9 は UTF-8 の文字になりません。"},
    {"more_errors_than_are_told", MoodleQuiz(Repeated(Multichoice("q", Answer("100", "a,b")), 10002)), 1, "",
     ".xml:50003: error: ここから先に、ほかに 2 件のエラーがあります (最初の 10000 件だけを示しました)。"},
    {"element_after_the_quiz", MoodleQuiz(Multichoice("q", Answer("100", "a"))) + "<quiz/>", 1, "",
     ".xml:9: error: XML として読めません: </quiz> の後に要素があります。"},
    {"text_between_questions", MoodleQuiz("stray\n" + Multichoice("q", Answer("100", "a"))), 1, "",
     ".xml:3: error: XML として読めません: <quiz> の中に、問題の外の文字があります。"},
    {"end_tag_that_matches_nothing", "<quiz>\n</category>\n</quiz>\n", 1, "",
     ".xml:2: error: XML として読めません: 終了タグ </category> に合う開始タグがありません (開いているのは <quiz>)。"},
    {"quiz_never_closed", "<quiz>\n" + Multichoice("q", Answer("100", "a")), 1, "",
     ".xml:7: error: XML として読めません: 要素 <quiz> の終了タグがありません。"},
    {"no_quiz", "<?xml version=\"1.0\"?><questions/>", 1, "", "Moodle XML の <quiz> がありません。"},
};

TEST(MoodleXml, ImportsReportsAndRefusesAsTheFileCanHold) {
  for (const ImportCase& c : kImports) {
    SCOPED_TRACE(c.name);
    std::string xml = WriteTempFile(std::string("import-") + c.name + ".xml", c.xml);
    std::string out = Path(std::string("import-") + c.name + ".txt");
    // A file left by an earlier run would hide that a refused import wrote nothing.
    std::remove(out.c_str());
    CheckerRun run = RunChecker({"import-moodle", xml, out});
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // Searching for "" succeeds at position 0, so cases without a message pass here whatever
    // stderr holds.
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(ReadAll(out), c.exitCode == 0 ? c.file : "(no file)");
  }
}

// HTML's named references as Moodle's editor writes them, each decoded to
// its character: the common ones of a quiz's texts, the legacy names without
// ";", the longest name the letters begin with, and numeric references.
TEST(MoodleXml, EveryHtmlCharacterReferenceIsDecoded) {
  const struct {
    const char* html;
    const char* text;
  } kReferences[] = {
      {"&times;", "×"}, {"&divide;", "÷"}, {"&deg;", "°"}, {"&hellip;", "…"}, {"&ldquo;&rdquo;", "“”"},
      {"&lsquo;&rsquo;", "‘’"}, {"&plusmn;", "±"}, {"&sect;&para;", "§¶"}, {"&larr;&rarr;&uarr;&darr;", "←→↑↓"},
      {"&rArr;&hArr;", "⇒⇔"}, {"&forall;&exist;", "∀∃"}, {"&part;&nabla;", "∂∇"}, {"&equiv;&ne;", "≡≠"},
      {"&radic;&infin;&prop;", "√∞∝"}, {"&and;&or;", "∧∨"}, {"&cap;&cup;", "∩∪"}, {"&int;&there4;", "∫∴"},
      {"&sub;&sup;&sube;&supe;", "⊂⊃⊆⊇"}, {"&isin;&ni;", "∈∋"}, {"&alpha;&beta;&gamma;&Omega;&pi;&Sigma;", "αβγΩπΣ"},
      {"&dagger;&Dagger;&permil;", "†‡‰"}, {"&prime;&Prime;", "′″"}, {"&ang;&perp;", "∠⊥"},
      {"&NotEqual;", "≠"}, {"&LeftArrow;", "←"},
      // Legacy names need no ";"; the longest name of the table wins.
      {"10&deg C", "10° C"}, {"&notit;", "￢it;"} /* ¬ in CP932, read back */, {"&amp&lt", "&&<"} /* the question box's "&" doubled */,
      {"&#215;&#xF7;&#X3A9;", "×÷Ω"}, {"a&nbsp;&nbsp;b", "a  b"},
  };
  std::string questions;
  for (const auto& r : kReferences) questions += Multichoice(std::string("[") + r.html + "]", Answer("100", "a"));
  std::string xml = WriteTempFile("references.xml", MoodleQuiz(questions));
  CheckerRun run = RunChecker({"import-moodle", xml, Path("references.txt")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<Loaded> loaded = LoadAll(Path("references.txt"));
  ASSERT_EQ(loaded.size(), sizeof kReferences / sizeof kReferences[0]);
  for (size_t i = 0; i < loaded.size(); i++) {
    std::string text = loaded[i].text;
    if (!text.empty() && text.back() == '\n') text.pop_back();
    EXPECT_EQ(cp932::ToUtf8(text), std::string("[") + kReferences[i].text + "]") << kReferences[i].html;
  }
}

// The question box shows "&&" as "&" and hides a single "&"; the choice
// lists show "&" as it stands. An imported "&" is shown as it was written,
// and the exports write what the quiz shows.
TEST(MoodleXml, AmpersandsComeOutAsTheQuizShowsThem) {
  std::string xml = WriteTempFile("ampersands.xml", MoodleQuiz(Multichoice(
      "A &amp; B と C&amp;D と E&amp;&amp;F", Answer("100", "x&amp;y") + Answer("0", "&amp;&amp;"))));
  CheckerRun in = RunChecker({"import-moodle", xml, Path("ampersands.txt")});
  ASSERT_EQ(in.exitCode, 0) << in.err;
  EXPECT_EQ(ReadAll(Path("ampersands.txt")),
            Lines({"#1,2,1", "A && B \x82\xC6 C&&D \x82\xC6 E&&&&F", "x&y", "&&"}));
  CheckerRun out = RunChecker({"export-moodle", Path("ampersands.txt"), Path("ampersands-out.xml")});
  ASSERT_EQ(out.exitCode, 0) << out.err;
  std::string written = ReadAll(Path("ampersands-out.xml"));
  EXPECT_NE(written.find("<p>A &amp; B と C&amp;D と E&amp;&amp;F</p>"), std::string::npos) << written;
  EXPECT_NE(written.find("<text>x&amp;amp;y</text>"), std::string::npos) << written;
  CheckerRun gift = RunChecker({"export-gift", Path("ampersands.txt"), Path("ampersands.gift")});
  ASSERT_EQ(gift.exitCode, 0) << gift.err;
  EXPECT_NE(ReadAll(Path("ampersands.gift")).find("<p>A &amp; B と C&amp;D と E&amp;&amp;F</p>"), std::string::npos)
      << ReadAll(Path("ampersands.gift"));
}

// A bank as Moodle exports it, feedback and hints in every question: the
// general feedback and the hints are kept, and of what is not, each
// kind of warning is one line, at the first question that has it, with the
// number of questions; one said of a single question stays as it is.
TEST(MoodleXml, WarningsOfOneKindAreOneLineWithTheirCount) {
  std::string questions;
  for (int n = 1; n <= 9; n++) {
    std::string name = "Q" + std::to_string(n);
    questions += "<question type=\"multichoice\"><name><text>" + name + "</text></name>\n"
                 "<questiontext format=\"html\"><text>" + (n == 5 ? "&lt;b&gt;q&lt;/b&gt;" : "q") +
                 "</text></questiontext>\n"
                 "<generalfeedback><text>g</text></generalfeedback>\n"
                 "<correctfeedback><text>c</text></correctfeedback>\n"
                 "<partiallycorrectfeedback><text>p</text></partiallycorrectfeedback>\n"
                 "<incorrectfeedback><text>i</text></incorrectfeedback>\n" +
                 Answer("100", "a", "yes") + Answer("0", "b", "no") + "<hint><text>h</text></hint>\n</question>\n";
  }
  std::string xml = WriteTempFile("bank.xml", MoodleQuiz(questions));
  CheckerRun run = RunChecker({"import-moodle", xml, Path("bank.txt")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string nine = xml + ":3: warning: 問題「Q1」など 9 問: ";
  EXPECT_EQ(run.err, nine + "フィードバック (correctfeedback、partiallycorrectfeedback、incorrectfeedback) はクイズに"
                                "表示する場所がないので、取り込みません。\n" +
                         xml + ":9: warning: 問題「Q1」など 9 問: 選択肢のフィードバックは取り込みません。\n" +
                         xml + ":43: warning: 問題「Q5」: HTML の書式 <b> は取り込まず、文字だけにします。\n");
  EXPECT_EQ(LoadAll(Path("bank.txt")).size(), 9u);
  // The general feedback and the hint of each are kept as its notes.
  EXPECT_NE(ReadAll(Path("bank.txt")).find("a\r\nb\r\n;name: Q9\r\n;feedback: g\r\n;hint: h\r\n"), std::string::npos)
      << ReadAll(Path("bank.txt"));
}

// A bank as Moodle 4 writes it (tests/tools/banks/moodle4.xml): a category,
// a multiple-answer question with partial grades, hints, tags and an ID
// number, a single-answer one with the quiz's picture as a file of its own,
// a true/false and a short-answer question, and one with Moodle's default
// feedback and a picture of a teacher's own. Everything left out is said,
// once a kind; what is kept comes back whole through export-moodle.
TEST(MoodleXml, AMoodleBankComesInAndGoesBackWhole) {
  std::string xml = std::string(VANTOREL_SOURCE_DIR) + "/tests/tools/banks/moodle4.xml";
  CheckerRun in = RunChecker({"import-moodle", xml, Path("moodle4.txt")});
  ASSERT_EQ(in.exitCode, 0) << in.err;
  const char* const kTold[] = {
      ":4: warning: カテゴリ「$course$/top/既定/情報処理」: カテゴリは取り込まず、問題をすべて 1 つのファイルに、元の順に取り込みます。",
      ":15: warning: 問題「偶数 & 奇数」など 2 問: HTML の書式 <strong><em> は取り込まず、文字だけにします。",
      ":15: warning: 問題「偶数 & 奇数」など 3 問: フィードバック (correctfeedback、partiallycorrectfeedback、"
      "incorrectfeedback) はクイズに表示する場所がないので、取り込みません。",
      ":28: warning: 問題「偶数 & 奇数」: ID 番号 (idnumber) は取り込みません。",
      ":43: warning: 問題「偶数 & 奇数」: 選択肢のフィードバックは取り込みません。",
      ":73: warning: 問題「偶数 & 奇数」など 2 問: タグ (tags) は取り込みません。",
      ":82: warning: 問題「処理の流れ」: 部分点の選択肢は不正解として取り込みます (正解は最高点の選択肢だけ)。",
      ":132: warning: 問題「真偽」: 種類 truefalse の問題は取り込みません (取り込むのは multichoice と multichoiceset だけです)。",
      ":161: warning: 問題「略語」: 種類 shortanswer の問題は取り込みません (取り込むのは multichoice と multichoiceset だけです)。",
      ":184: warning: 問題「記憶装置」: 画像「memory map.png」はクイズの画像にないので、取り込みません。",
  };
  std::string told;
  for (const char* t : kTold) told += xml + t + "\n";
  EXPECT_EQ(in.err, told);
  std::string file = ReadAll(Path("moodle4.txt"));
  EXPECT_EQ(cp932::ToUtf8(file),
            Lines({"#1,4,2", "次のうち、偶数であるものをすべて選べ。A && B × C", "2,10", "3,7", ";name: 偶数 & 奇数",
                   ";feedback: 2 で割り切れる数が偶数です。", ";feedback: 0 も偶数です。",
                   ";hint: 2 で割ってみましょう。", ";hint: 余りを見ます。", "", "$2,3,1,PIPELINE",
                   "図の処理の流れについて、正しい記述を選べ。", "記述ア", "記述イ,記述ウ", ";name: 処理の流れ", "",
                   "#3,3,2", "主記憶より速いものをすべて選べ。", "レジスタ,キャッシュ", "磁気ディスク",
                   ";name: 記憶装置", ";feedback: レジスタとキャッシュは CPU の中にあります。",
                   ";hint: CPU との距離を考えます。"}));
  CheckerRun checked = RunChecker({"check", Path("moodle4.txt")});
  EXPECT_EQ(checked.exitCode, 0) << checked.err;
  ASSERT_EQ(RunChecker({"export-moodle", Path("moodle4.txt"), Path("moodle4-out.xml")}).exitCode, 0);
  CheckerRun back = RunChecker({"import-moodle", Path("moodle4-out.xml"), Path("moodle4-back.txt")});
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_EQ(back.err, "");
  EXPECT_EQ(ReadAll(Path("moodle4-back.txt")), file);
}

// Files a hostile sender could make: entities that expand a thousandfold at
// each level, an entity naming a file of the machine, a DOCTYPE where none
// belongs. Each is refused at its DOCTYPE's line, and nothing is written.
TEST(MoodleXml, DocumentTypesAreRefused) {
  const struct {
    const char* file;
    int line;
  } kHostile[] = {{"billion-laughs.xml", 3}, {"external-entity.xml", 2}, {"doctype-in-quiz.xml", 3}};
  for (const auto& c : kHostile) {
    SCOPED_TRACE(c.file);
    std::string xml = std::string(VANTOREL_SOURCE_DIR) + "/tests/tools/hostile/" + c.file;
    std::string out = Path(std::string("hostile-") + c.file + ".txt");
    std::remove(out.c_str());
    CheckerRun run = RunChecker({"import-moodle", xml, out});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.err, xml + ":" + std::to_string(c.line) + ": error: DOCTYPE などの <!...> 宣言は読みません "
                       "(Moodle XML には使われず、実体の定義で大きな文章や別のファイルを取り込ませるものなので)。\n");
    EXPECT_EQ(ReadAll(out), "(no file)");
  }
}

TEST(Gift, WritesGradesEscapesAndNamesThePicture) {
  std::string in = WriteTempFile("gift.txt", Lines({"#1,3,2", "a{b}=c", "x,y:z", "w~", "", "$2,1,1,MM1", "see", "ok"}));
  CheckerRun run = RunChecker({"export-gift", in, Path("gift.gift")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // Two right choices get 50 each and the wrong one -100. The braces, "=", ":" and "~" from the
  // question file carry a backslash, while GIFT's own marks do not. The picture name follows as a
  // second paragraph, with its colon escaped too.
  EXPECT_EQ(ReadAll(Path("gift.gift")),
            "::001 a\\{b\\}\\=c::[html]<p>a\\{b\\}\\=c</p> {\n"
            "\t~%50%x\n\t~%50%y\\:z\n\t~%-100%w\\~\n}\n\n"
            "::002 see::[html]<p>see</p><p>[図\\: MM1]</p> {\n\t~%100%ok\n}\n");
  EXPECT_NE(run.err.find("GIFT には画像を入れられないので、問題文に画像名 MM1 を書きます。"), std::string::npos)
      << run.err;
}

// One question of our GIFT output read back: the text and the picture named
// in it, and each choice with its grade, GIFT's escapes and the HTML undone.
struct GiftQuestion {
  std::string text, picture;
  std::vector<std::pair<double, std::string>> choices;
  std::string feedback;  // the general feedback's text, paragraphs joined by a blank
};

// Takes off the layers from the outside in: first GIFT's backslashes, so "\\=" becomes "=", then
// the HTML. The other order would hand the backslashes to the HTML reader as text.
std::string GiftText(const std::string& escaped) {
  std::string html;
  for (size_t i = 0; i < escaped.size(); i++) html += escaped[i] == '\\' ? escaped[++i] : escaped[i];
  HtmlFindings ignored;
  return HtmlToText(html, &ignored);
}

std::vector<GiftQuestion> ReadGift(const std::string& gift) {
  std::vector<GiftQuestion> all;
  size_t at = 0;
  while ((at = gift.find("::[html]<p>", at)) != std::string::npos) {
    GiftQuestion q;
    size_t textEnd = gift.find("</p>", at);
    q.text = GiftText(gift.substr(at + 11, textEnd - at - 11));
    size_t open = gift.find(" {\n", textEnd);
    std::string rest = gift.substr(textEnd + 4, open - textEnd - 4);
    if (!rest.empty()) q.picture = rest.substr(rest.find("\\: ") + 3, rest.find(']') - rest.find("\\: ") - 3);
    size_t close = gift.find("\n}\n", open);
    for (size_t line = open + 3; line < close;) {
      size_t end = gift.find('\n', line);
      std::string choice = gift.substr(line, end - line);  // "\t~%GRADE%TEXT"
      line = end + 1;
      if (choice.compare(0, 11, "\t####[html]") == 0) {
        q.feedback = GiftText(choice.substr(11));
        continue;
      }
      size_t percent = choice.find('%', 3);
      q.choices.push_back({std::stod(choice.substr(3, percent - 3)), GiftText(choice.substr(percent + 1))});
    }
    all.push_back(q);
    at = close;
  }
  return all;
}

// The ";feedback: " lines right after each question's block in a file, by
// question number, joined by a blank; the file's blocks are complete.
std::vector<std::string> FeedbackLines(const std::string& path) {
  std::string file = ReadAll(path);
  std::vector<std::string> lines;
  for (size_t at = 0; at < file.size();) {
    size_t lf = file.find('\n', at);
    std::string line = file.substr(at, lf - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = lf == std::string::npos ? file.size() : lf + 1;
  }
  std::vector<std::string> feedback;
  for (size_t i = 0; i < lines.size(); i++) {
    int no, itemnum, correctnum;
    if ((lines[i][0] != '#' && lines[i][0] != '$') ||
        std::sscanf(lines[i].c_str() + 1, "%d,%d,%d", &no, &itemnum, &correctnum) != 3)
      continue;
    if (static_cast<int>(feedback.size()) < no) feedback.resize(no);
    for (size_t j = i + 2 + (correctnum > 0) + (itemnum - correctnum > 0);
         j < lines.size() && lines[j].compare(0, 1, ";") == 0; j++) {
      if (lines[j].compare(0, 11, ";feedback: ") == 0)
        feedback[no - 1] += (feedback[no - 1].empty() ? "" : " ") + cp932::ToUtf8(lines[j].substr(11));
    }
  }
  return feedback;
}

TEST(Gift, TheSampleKeepsEveryTextChoiceGradeAndPictureName) {
  CheckerRun run = RunChecker({"export-gift", VANTOREL_SAMPLE, Path("sample.gift")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::vector<GiftQuestion> gift = ReadGift(ReadAll(Path("sample.gift")));
  std::vector<Question> sample = LoadEveryQuestion(VANTOREL_SAMPLE);
  ASSERT_EQ(gift.size(), sample.size());
  std::vector<std::string> feedback = FeedbackLines(VANTOREL_SAMPLE);
  feedback.resize(sample.size());
  for (size_t n = 0; n < sample.size(); n++) {
    const Question& q = sample[n];
    SCOPED_TRACE("question " + std::to_string(n + 1));
    std::string text = q.text.strText;
    text.pop_back();
    EXPECT_EQ(gift[n].text, cp932::ToUtf8(text));
    EXPECT_EQ(gift[n].picture, q.kind == 2 ? q.strBitmap : "");
    ASSERT_EQ(gift[n].choices.size(), static_cast<size_t>(q.itemnum));
    double right = 0;
    for (int i = 0; i < q.itemnum; i++) {
      EXPECT_EQ(gift[n].choices[i].second, cp932::ToUtf8(q.strItem[i]));
      if (i < q.correctnum) {
        EXPECT_GT(gift[n].choices[i].first, 0);
        right += gift[n].choices[i].first;
      } else {
        EXPECT_EQ(gift[n].choices[i].first, -100);
      }
    }
    if (q.correctnum > 0) {
      EXPECT_NEAR(right, 100, 0.001);
    }
    EXPECT_EQ(gift[n].feedback, feedback[n]);
  }
  EXPECT_GT(std::count_if(feedback.begin(), feedback.end(), [](const std::string& f) { return !f.empty(); }), 0)
      << "the sample has no explanation to write";
}

}  // namespace
