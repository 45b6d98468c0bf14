// HTML to one line of text and back. Only what a question or choice text in
// Moodle holds is handled: tags, character references and white space; an
// HTML parser would build a tree we would only flatten again.
#include "tools/vantorel-questions/htmltext.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// The longest name in HTML's table, &CounterClockwiseContourIntegral;, has 31 letters.
const size_t kLongestName = 32;

bool IsHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Tags that only lay text out: dropping them loses nothing the quiz could show.
bool IsLayoutTag(const std::string& name) {
  static const char* const kLayout[] = {"p", "br", "div", "span", "img", "font"};
  for (const char* tag : kLayout) {
    if (name == tag) return true;
  }
  return false;
}

std::string Utf8Of(unsigned long c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

struct NamedReference {
  const char* name;  // without the "&", with its ";" where HTML asks for one
  const char* text;  // UTF-8
};

const NamedReference kNamed[] = {
#include "htmlentities.inc"
};

const char* FindNamed(const std::string& name) {
  const NamedReference* end = kNamed + sizeof kNamed / sizeof kNamed[0];
  const NamedReference* at = std::lower_bound(
      kNamed, end, name, [](const NamedReference& r, const std::string& n) { return std::strcmp(r.name, n.c_str()) < 0; });
  return at != end && name == at->name ? at->text : nullptr;
}

// A no-break space is a blank the browser keeps; the quiz has only blanks.
std::string Shown(const std::string& character) { return character == "\xC2\xA0" ? " " : character; }

// The character of the reference "&..." at html[at], or "" when it is none;
// *length is the reference's length. A name is taken as a browser takes it
// in text: the longest name of the table that the letters begin with, so
// that the legacy names without ";" (&amp, &copy) are read too.
std::string Reference(const std::string& html, size_t at, size_t* length) {
  if (at + 1 < html.size() && html[at + 1] == '#') {
    size_t end = html.find(';', at);
    if (end == std::string::npos || end - at > 10) return "";
    std::string name = html.substr(at + 1, end - at - 1);
    *length = end - at + 1;
    bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    char* stop;
    unsigned long c = std::strtoul(name.c_str() + (hex ? 2 : 1), &stop, hex ? 16 : 10);
    if (name.size() > (hex ? 2u : 1u) && *stop == '\0' && c > 0 && c <= 0x10FFFF) return Shown(Utf8Of(c));
    return "";
  }
  size_t end = at + 1;
  while (end < html.size() && end - at <= kLongestName && std::isalnum(static_cast<unsigned char>(html[end]))) ++end;
  std::string letters = html.substr(at + 1, end - at - 1);
  if (end < html.size() && html[end] == ';') {
    if (const char* text = FindNamed(letters + ";")) {
      *length = letters.size() + 2;
      return Shown(text);
    }
  }
  for (size_t n = letters.size(); n > 0; n--) {
    if (const char* text = FindNamed(letters.substr(0, n))) {
      *length = n + 1;
      return Shown(text);
    }
  }
  return "";
}

// A reference of our table's form that the table does not have: "&name;".
std::string UnknownReference(const std::string& html, size_t at) {
  size_t end = at + 1;
  while (end < html.size() && end - at <= kLongestName && std::isalnum(static_cast<unsigned char>(html[end]))) ++end;
  if (end == at + 1 || end >= html.size() || html[end] != ';') return "";
  return html.substr(at, end - at + 1);
}

// The value of attribute `name` in the tag text, or "".
std::string Attribute(const std::string& tag, const char* name) {
  size_t at = 0;
  std::string key = std::string(name) + "=";
  while ((at = tag.find(key, at)) != std::string::npos) {
    if (at > 0 && IsHtmlSpace(tag[at - 1])) break;
    at += key.size();
  }
  if (at == std::string::npos) return "";
  size_t start = at + key.size();
  char quote = start < tag.size() ? tag[start] : 0;
  if (quote == '"' || quote == '\'') {
    size_t end = tag.find(quote, start + 1);
    return tag.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
  }
  size_t end = start;
  while (end < tag.size() && !IsHtmlSpace(tag[end]) && tag[end] != '>') ++end;
  return tag.substr(start, end - start);
}

std::string TagName(const std::string& tag) {
  size_t start = tag[0] == '/' ? 1 : 0;
  size_t end = start;
  while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end]))) ++end;
  std::string name = tag.substr(start, end - start);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

std::string HtmlToText(const std::string& html, HtmlFindings* findings) {
  std::string text;
  bool pendingBlank = false;  // folded white space, written before the next character
  auto put = [&](const std::string& s) {
    if (pendingBlank && !text.empty()) text += ' ';
    pendingBlank = false;
    text += s;
  };
  for (size_t i = 0; i < html.size();) {
    char c = html[i];
    if (c == '<') {
      size_t end = html.find('>', i);
      if (end == std::string::npos) end = html.size();
      std::string tag = html.substr(i + 1, end - i - 1);
      i = end + 1;
      if (tag.compare(0, 3, "!--") == 0) continue;
      std::string name = TagName(tag);
      if (name == "img") findings->images.push_back(Attribute(tag, "src"));
      if (!name.empty() && !IsLayoutTag(name) && tag[0] != '/') findings->dropped.push_back("<" + name + ">");
      // Tags that break a line are white space; inline ones are nothing.
      if (name == "p" || name == "br" || name == "div" || name == "li" || name == "tr" || name == "td")
        pendingBlank = true;
    } else if (IsHtmlSpace(c)) {
      pendingBlank = true;
      ++i;
    } else if (c == '&') {
      size_t length = 1;
      std::string character = Reference(html, i, &length);
      if (character.empty()) {
        std::string unknown = UnknownReference(html, i);
        if (!unknown.empty()) findings->unknownReferences.push_back(unknown);
      }
      put(character.empty() ? "&" : character);
      i += character.empty() ? 1 : length;
    } else {
      put(std::string(1, c));
      ++i;
    }
  }
  return text;
}

std::vector<std::string> HtmlToParagraphs(const std::string& html, HtmlFindings* findings) {
  std::vector<std::string> paragraphs;
  size_t start = 0;
  auto take = [&](size_t end) {
    std::string text = HtmlToText(html.substr(start, end - start), findings);
    if (!text.empty()) paragraphs.push_back(text);
  };
  for (size_t i = 0; (i = html.find('<', i)) != std::string::npos;) {
    size_t end = html.find('>', i);
    if (end == std::string::npos) break;
    std::string name = TagName(html.substr(i + 1, end - i - 1));
    if (name == "p" || name == "br" || name == "div" || name == "li" || name == "tr") {
      take(i);
      start = i;
    }
    i = end + 1;
  }
  take(html.size());
  return paragraphs;
}

std::string ParagraphsToHtml(const std::vector<std::string>& paragraphs) {
  std::string html;
  for (const std::string& p : paragraphs) html += "<p>" + TextToHtml(p) + "</p>";
  return html;
}

std::string TextToHtml(const std::string& text) {
  std::string html;
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\t': html += "&#9;"; break;
      case ' ':
        // HTML folds a blank after a blank and drops one at either end.
        html += i == 0 || i + 1 == text.size() || text[i - 1] == ' ' ? "&nbsp;" : " ";
        break;
      default: html += c;
    }
  }
  return html;
}
