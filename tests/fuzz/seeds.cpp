// Writes the fuzz targets' seed corpus: the question file of every scenario
// (for the whole program with the scenario's own presses), the bundled
// sample, and files whose lines are longer than one 1023-byte read; for the
// importers, the example sheet as spreadsheets save it (UTF-8 with and
// without a BOM, CP932, LF or CR LF) and Moodle XML banks: one shaped as
// Moodle exports, the sample exported by the author's tool, and the given
// files, each with chunk sizes before it; HTML texts as Moodle's editor
// writes them; Excel workbooks (the given .xlsx files as they stand and as
// their parts, and parts as Excel writes them), with chunk and piece sizes.
// Usage: fuzz_seeds SCENARIO_FOLDER SAMPLE_FILE OUT_FOLDER SHEET [MOODLE_XML... WORKBOOK.xlsx...]
#include "tests/scenario_reader/scenario.h"
#include "tools/cp932/cp932.h"
#include "tools/vantorel-questions/commands.h"
#include "tools/vantorel-questions/fileio.h"
#include "tools/vantorel-questions/zipentries.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string Utf8ToCp932(const std::string& utf8) {
  std::vector<size_t> failures;
  std::string cp932 = cp932::FromUtf8(utf8, &failures);
  if (!failures.empty()) {
    fprintf(stderr, "fuzz_seeds: cannot convert to CP932: %s\n", utf8.c_str());
    exit(1);
  }
  return cp932;
}

// The action bytes of the whole-program target (program_fuzz.cpp) for the
// presses a scenario makes.
std::string Actions(const scenario::Scenario& sc) {
  std::string actions;
  for (const scenario::Step& s : sc.steps) {
    int times = 1;
    char action = -1;
    if (s.command == "next") {
      action = 0;
      if (!s.arg.empty()) times = atoi(s.arg.c_str());
    } else if (s.command == "ok") {
      action = 1;
    } else if (s.command == "toggle-row") {
      action = static_cast<char>(2 | (atoi(s.arg.c_str()) << 3));
    } else if (s.command == "toggle") {
      action = 2;
    } else if (s.command == "end") {
      action = 3;
    } else if (s.command == "close") {
      action = 4;
    } else if (s.command == "minimize-restore") {
      action = 5;
    } else if (s.command == "dismiss") {
      action = 6;
    }
    for (int i = 0; i < times && action >= 0; ++i) actions += action;
  }
  return actions.substr(0, 255);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fprintf(stderr, "fuzz_seeds: cannot read %s\n", path.c_str());
    exit(1);
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteSeed(const std::string& folder, int number, const std::string& bytes) {
  std::string path = folder + "/seed-" + std::to_string(number);
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) {
    fprintf(stderr, "fuzz_seeds: cannot write %s\n", path.c_str());
    exit(1);
  }
}

// Targets that take a question file as it stands.
const char* const FILE_TARGETS[] = {"questionfile", "loadquestion", "moodleroundtrip"};

void MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
    fprintf(stderr, "fuzz_seeds: cannot make %s\n", path.c_str());
    exit(1);
  }
}

// Files around the 1023-byte read: lines just under, at and over it, a rest
// that starts a header, a long picture name and a long choice line.
std::vector<std::string> LongLineFiles() {
  std::string block = "#1,2,1\nQ\na\nb\n";
  return {
      "#1,1,1\n" + std::string(1500, 'q') + "\nA\n",
      std::string(1023, ';') + "#2,1,1\nQ\nA\n" + block,
      std::string(1022, ';') + "\r\n" + block,
      std::string(1023, ';') + "\n" + block,
      "$1,1,1," + std::string(120, 'N') + "\nQ\nA\n",
      "#1,2,0\nQ\n" + std::string(1100, 'c') + ",d\n",
      "#1,10,0\nQ\n1,2,3,4,5,6,7,8,9," + std::string(1200, 'x') + "\r\n",
  };
}

// A bank as Moodle's export writes one: a category, feedback, hints, HTML in
// CDATA, escaped HTML, a picture file, other question types.
const char kMoodleBank[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<quiz>
<!-- question: 0  -->
  <question type="category">
    <category>
      <text>$course$/top/情報処理</text>
    </category>
    <info format="moodle_auto_format">
      <text></text>
    </info>
  </question>
<!-- question: 101  -->
  <question type="multichoice">
    <name>
      <text>偶数</text>
    </name>
    <questiontext format="html">
      <text><![CDATA[<p dir="ltr" style="text-align: left;">次のうち、<b>偶数</b>であるものをすべて選べ。<br></p>]]></text>
    </questiontext>
    <generalfeedback format="html">
      <text><![CDATA[<p>2 で割り切れる数です。</p>]]></text>
    </generalfeedback>
    <defaultgrade>1.0000000</defaultgrade>
    <penalty>0.3333333</penalty>
    <hidden>0</hidden>
    <idnumber></idnumber>
    <single>false</single>
    <shuffleanswers>true</shuffleanswers>
    <answernumbering>abc</answernumbering>
    <correctfeedback format="html">
      <text>Your answer is correct.</text>
    </correctfeedback>
    <answer fraction="50" format="html">
      <text><![CDATA[<p>2</p>]]></text>
      <feedback format="html">
        <text></text>
      </feedback>
    </answer>
    <answer fraction="50" format="html">
      <text>&lt;p&gt;10&amp;nbsp;&lt;/p&gt;</text>
    </answer>
    <answer fraction="-100" format="html">
      <text>3 &amp;amp; 5</text>
      <feedback format="html">
        <text>奇数です</text>
      </feedback>
    </answer>
    <answer fraction="-100" format="plain_text">
      <text>7</text>
    </answer>
    <hint format="html">
      <text>2 で割る</text>
    </hint>
  </question>
<!-- question: 102  -->
  <question type="multichoice">
    <name>
      <text>パイプライン</text>
    </name>
    <questiontext format="html">
      <text><![CDATA[<p>図の処理の流れについて、正しい記述を選べ。&times;&#x3042;&#12354;</p><p><img src="@@PLUGINFILE@@/PIPELINE.png" alt="" width="320"></p>]]></text>
      <file name="PIPELINE.png" path="/" encoding="base64">iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAAAAAA6fptVAAAACklEQVR4nGNgAAAAAgABSK+kcQAAAABJRU5ErkJggg==</file>
    </questiontext>
    <single>true</single>
    <answer fraction="100"><text>記述ア</text></answer>
    <answer fraction="33.33333"><text>記述イ</text></answer>
    <answer fraction="0"><text>記述ウ</text></answer>
  </question>
  <question type="multichoiceset">
    <name><text>素数</text></name>
    <questiontext format="markdown"><text>次のうち素数を *すべて* 選べ</text></questiontext>
    <answer fraction="100"><text>2</text></answer>
    <answer fraction="100"><text>3</text></answer>
    <answer fraction="0"><text>4</text></answer>
  </question>
  <question type="truefalse">
    <name><text>TF</text></name>
    <questiontext format="html"><text>正しい?</text></questiontext>
    <answer fraction="100"><text>true</text></answer>
  </question>
</quiz>
)";

// The sample as the author's tool exports it to Moodle XML.
std::string ExportedSample(const std::string& sample, const std::string& out) {
  std::string xml = out + "/sample-export.xml";
  if (RunExportMoodle({sample, xml}) != 0) {
    fprintf(stderr, "fuzz_seeds: cannot export %s\n", sample.c_str());
    exit(1);
  }
  std::string bytes = ReadFile(xml);
  remove(xml.c_str());
  return bytes;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// An importer's seeds: each file read whole (in a file's chunks), a byte at
// a time, and in chunks of 7 and of 64 bytes (importsupport.h).
void WriteImportSeeds(const std::string& folder, const std::vector<std::string>& files) {
  MakeFolder(folder);
  int n = 0;
  for (const std::string& file : files) {
    for (int chunk : {0xFF, 0, 6, 63}) WriteSeed(folder, n++, std::string(1, static_cast<char>(chunk)) + file);
  }
}

// A workbook's parts as Excel writes them, in the target's parts form
// (xlsximport_fuzz.cpp): shared strings with rich text and phonetic guides,
// inline strings, numbers, truth values, a formula, escapes, line breaks,
// cells without references and a column past D.
const char kXlsxParts[] =
    "[Content_Types].xml\0<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"xml\" "
    "ContentType=\"application/xml\"/></Types>\0"
    "_rels/.rels\0<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>\0"
    "xl/workbook.xml\0<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><bookViews><workbookView/>"
    "</bookViews><sheets><sheet name=\"問題\" sheetId=\"1\" r:id=\"rId3\"/><sheet name=\"メモ\" sheetId=\"2\" "
    "r:id=\"rId4\"/></sheets></workbook>\0"
    "xl/_rels/workbook.xml.rels\0<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId4\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet2.xml\"/><Relationship Id=\"rId3\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"/xl/worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
    "Target=\"sharedStrings.xml\"/></Relationships>\0"
    "xl/sharedStrings.xml\0<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"6\" uniqueCount=\"5\">"
    "<si><t>問題文</t></si><si><t>画像</t></si>"
    "<si><r><t>次のうち、</t></r><r><rPr><b/><sz val=\"11\"/></rPr><t>偶数</t></r><r><t xml:space=\"preserve\">を選べ。 "
    "</t></r><rPh sb=\"5\" eb=\"7\"><t>グウスウ</t></rPh><phoneticPr fontId=\"1\"/></si>"
    "<si><t>3\n7_x000D_\n9</t></si><si><t>A_x005F_x0041_ &amp; B&#10;</t></si></sst>\0"
    "xl/worksheets/sheet1.xml\0<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><dimension ref=\"A1:E5\"/>"
    "<sheetData><row r=\"1\" spans=\"1:4\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
    "<c r=\"C1\" t=\"inlineStr\"><is><t>正解</t></is></c><c r=\"D1\" t=\"inlineStr\"><is><t>不正解</t></is></c></row>"
    "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"C2\"><v>2</v></c><c r=\"D2\" t=\"s\"><v>3</v></c></row>"
    "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><r><t>図を</t></r><r><t>見よ</t></r></is></c><c r=\"B4\" "
    "t=\"str\"><f>\"PIPE\"&amp;\"LINE\"</f><v>PIPELINE</v></c><c r=\"C4\"><v>0.30000000000000004</v></c><c r=\"D4\" "
    "t=\"b\"><v>1</v></c><c r=\"E4\"><v>1E+20</v></c></row>"
    "<row><c t=\"s\"><v>4</v></c><c/><c t=\"e\"><v>#N/A</v></c><c t=\"inlineStr\"><is><t>x</t></is></c></row>"
    "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
    "footer=\"0.3\"/></worksheet>\0"
    "xl/worksheets/sheet2.xml\0<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"/>";

// The parts of a workbook that the import reads, in the target's parts form.
std::string PartsOf(const std::string& path) {
  FileChunks file;
  if (!file.Open(path)) {
    fprintf(stderr, "fuzz_seeds: cannot read %s\n", path.c_str());
    exit(1);
  }
  ZipEntries zip(&file);
  if (!zip.Open()) {
    fprintf(stderr, "fuzz_seeds: %s: %s\n", path.c_str(), zip.why().c_str());
    exit(1);
  }
  std::string parts;
  for (const char* name : {"[Content_Types].xml", "_rels/.rels", "xl/workbook.xml", "xl/_rels/workbook.xml.rels",
                           "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"}) {
    std::string bytes;
    if (!zip.Read(name, 1 << 20, 65536, [&](const char* b, size_t n) {
          bytes.append(b, n);
          return true;
        })) {
      continue;
    }
    if (!parts.empty()) parts += '\0';
    parts += std::string(name) + '\0' + bytes;
  }
  return parts;
}

bool IsWorkbook(const std::string& path) {
  return path.size() > 5 && path.compare(path.size() - 5, 5, ".xlsx") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: fuzz_seeds SCENARIO_FOLDER SAMPLE_FILE OUT_FOLDER SHEET [MOODLE_XML... WORKBOOK.xlsx...]\n");
    return 2;
  }
  std::vector<scenario::Scenario> scenarios;
  std::string error;
  if (!scenario::LoadFolder(argv[1], Utf8ToCp932, &scenarios, &error)) {
    fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
    return 1;
  }
  std::string out = argv[3];
  MakeFolder(out);
  for (const char* target : FILE_TARGETS) MakeFolder(out + "/" + target);
  MakeFolder(out + "/program");

  int n = 0;
  for (const scenario::Scenario& sc : scenarios) {
    if (!sc.hasFile) continue;
    std::string actions = Actions(sc);
    for (const char* target : FILE_TARGETS) WriteSeed(out + "/" + target, n, sc.file.bytes);
    WriteSeed(out + "/program", n,
              std::string(1, static_cast<char>(actions.size())) + actions + sc.file.bytes);
    ++n;
  }
  std::vector<std::string> files = LongLineFiles();
  files.push_back(ReadFile(argv[2]));
  for (const std::string& file : files) {
    for (const char* target : FILE_TARGETS) WriteSeed(out + "/" + target, n, file);
    WriteSeed(out + "/program", n, std::string(1, '\0') + file);
    ++n;
  }

  // The sheet without its BOM, which the seeds have and lack in turn.
  std::string sheet = ReadFile(argv[4]);
  std::string bom = "\xEF\xBB\xBF";
  if (sheet.compare(0, bom.size(), bom) == 0) sheet.erase(0, bom.size());
  WriteImportSeeds(out + "/csvimport", {sheet, bom + sheet, Utf8ToCp932(sheet), WithCrLf(sheet),
                                        bom + WithCrLf(sheet), Utf8ToCp932(WithCrLf(sheet))});
  std::vector<std::string> banks = {kMoodleBank, WithCrLf(kMoodleBank), bom + kMoodleBank,
                                    ExportedSample(argv[2], out)};
  std::vector<std::string> workbooks = {std::string(kXlsxParts, sizeof kXlsxParts - 1)};
  for (int i = 5; i < argc; ++i) {
    if (IsWorkbook(argv[i])) {
      workbooks.push_back(ReadFile(argv[i]));
      workbooks.push_back(PartsOf(argv[i]));
    } else {
      banks.push_back(ReadFile(argv[i]));
    }
  }
  WriteImportSeeds(out + "/moodleimport", banks);
  // A workbook's seeds: whole, and cut into chunks and pieces of a byte, of 7 and of 64 bytes.
  MakeFolder(out + "/xlsximport");
  int w = 0;
  for (const std::string& workbook : workbooks) {
    for (const char* sizes : {"\xFF\xFF", "\x00\xFF", "\xFF\x00", "\x06\x3F", "\x3F\x06"}) {
      WriteSeed(out + "/xlsximport", w++, std::string(sizes, 2) + workbook);
    }
  }
  // HTML to text: the banks and texts as Moodle's editor writes them.
  banks.push_back("<p dir=\"ltr\" style=\"text-align: left;\">x&nbsp;&lt;y&gt; &amp;amp &copy &#x3042;&#12354;<br></p>");
  banks.push_back("<p><img src=\"@@PLUGINFILE@@/PIPELINE.png\" alt=\"\"></p><table><tr><td>a</td></tr></table>");
  banks.push_back("&CounterClockwiseContourIntegral;&NewLine;&#9;&#0;&#x110000;&unknown; <!-- c -->  ");
  WriteImportSeeds(out + "/htmltext", banks);
  return 0;
}
