// Question texts between the quiz's one-line plain text and the HTML that
// Moodle keeps its texts in (UTF-8 on both sides).
#pragma once

#include <string>
#include <vector>

// What HtmlToText found besides the text.
struct HtmlFindings {
  std::vector<std::string> images;   // every <img>'s src, as written
  std::vector<std::string> dropped;  // markup that carried more than text (<b>, <table>, ...)
  std::vector<std::string> unknownReferences;  // "&name;" that HTML has no character for, kept as text
};

// The text a browser would show, on one line: tags removed (line and
// paragraph breaks become a blank), runs of white space made one blank and
// none at either end, character references decoded (every name HTML has; &nbsp; as a
// blank that is kept as it is).
std::string HtmlToText(const std::string& html, HtmlFindings* findings);

// The text of each paragraph a browser would show (split where <p>, <br>,
// <div>, <li> or <tr> breaks the line), each read as HtmlToText reads a
// text; empty ones are left out.
std::vector<std::string> HtmlToParagraphs(const std::string& html, HtmlFindings* findings);

// Paragraphs as HTML that HtmlToParagraphs reads back to the same texts.
std::string ParagraphsToHtml(const std::vector<std::string>& paragraphs);

// The text as HTML that HtmlToText reads back to the same text: & < > "
// escaped, a blank that HTML would fold or drop written as &nbsp;.
std::string TextToHtml(const std::string& text);
