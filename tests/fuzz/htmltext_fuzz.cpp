// Fuzz target: the Moodle texts' HTML to text and back (htmltext.cpp), on
// which the Moodle XML round trip rests. Any text without the line and page
// breaks HTML reads as white space, written by TextToHtml, reads back by
// HtmlToText as itself: the input so cleaned, and the text HtmlToText makes
// of the input as HTML, so cleaned. HtmlToText's text is one line but for
// the line breaks that references stand for.
#include "tests/fuzz/fuzzsupport.h"
#include "tools/vantorel-questions/htmltext.h"

#include <cstdint>
#include <string>

namespace {

std::string WithoutBreaks(std::string text) {
  std::string kept;
  for (char c : text)
    if (c != '\n' && c != '\r' && c != '\f') kept += c;
  return kept;
}

void CheckReadsBack(const std::string& text) {
  HtmlFindings findings;
  std::string back = HtmlToText(TextToHtml(text), &findings);
  Require(back == text, "a text written as HTML reads back as another", text + " -> " + back);
  Require(findings.images.empty() && findings.dropped.empty() && findings.unknownReferences.empty(),
          "a text written as HTML reads back with markup", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string html(reinterpret_cast<const char*>(data), size);
  HtmlFindings findings;
  std::string text = HtmlToText(html, &findings);
  // Only a reference (&#10;, &NewLine;) makes a line break; markup and white space make blanks.
  Require(text.find_first_of("\n\r") == std::string::npos || html.find('&') != std::string::npos,
          "HtmlToText makes a line break of no reference", text);
  CheckReadsBack(WithoutBreaks(html));
  CheckReadsBack(WithoutBreaks(text));
  return 0;
}
