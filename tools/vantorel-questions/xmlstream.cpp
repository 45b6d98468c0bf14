// A workbook's XML through expat (xmlstream.h). Names come from expat as
// "namespace\x1Flocal": no namespace holds that byte, which XML forbids.
#include "tools/vantorel-questions/xmlstream.h"

#include <expat.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Feeds XML to expat piece by piece and hands elements and text to an XmlHandler under their local
// names, with expat's memory held to a budget. The constructor sets up the parser, Feed runs it,
// and the On... callbacks reach the handler from inside Feed. A stream ends through Stop or
// through an expat error; either one sets why_ and line_, and from then on Feed returns false. The
// allocator functions get no context argument, so the budget reaches them through one static
// pointer, set around the expat calls that allocate or free.
const char kSeparator = '\x1F';

// expat's allocations, counted: each block carries its size in front.
struct Budget {
  size_t used = 0;
  bool exceeded = false;
};

// A full alignment unit, so that the address after the header is still aligned for any type, as
// expat expects of malloc.
const size_t kHeader = alignof(std::max_align_t);

}  // namespace

struct XmlStream::Parser {
  XML_Parser expat = nullptr;
  XmlStream* stream = nullptr;
  XmlHandler* handler = nullptr;
  Budget budget;
  bool stopped = false;
  std::vector<const char*> attributes;
  std::string attributeNames;  // the local names of attributes (with '*' for a namespace's), NULs between

  // Shared by all XmlStreams and set back to null after each use, so a handler must not create,
  // feed or destroy another XmlStream: the outer parse would find it null and its next allocation
  // would fail.
  static Budget* budgetOf;  // set while expat runs in this thread's one parser at a time
};

Budget* XmlStream::Parser::budgetOf = nullptr;

namespace {

void* Allocate(size_t size) {
  Budget* b = XmlStream::Parser::budgetOf;
  // Subtracting cannot wrap, because used never passes kMostBytes; it also turns away a huge size
  // before size + kHeader could overflow.
  if (b == nullptr || size > XmlStream::kMostBytes - b->used) {
    if (b != nullptr) b->exceeded = true;
    return nullptr;
  }
  char* block = static_cast<char*>(std::malloc(size + kHeader));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  b->used += size;
  return block + kHeader;
}

void Free(void* p) {
  if (p == nullptr) return;
  char* block = static_cast<char*>(p) - kHeader;
  size_t size;
  std::memcpy(&size, block, sizeof size);
  if (XmlStream::Parser::budgetOf != nullptr) XmlStream::Parser::budgetOf->used -= size;
  std::free(block);
}

// The new block is taken before the old one is freed, so both count for a moment: growing 1 MiB to
// 2 MiB needs 3 MiB of budget. On failure the old block stays valid, as with realloc.
void* Reallocate(void* p, size_t size) {
  if (p == nullptr) return Allocate(size);
  char* block = static_cast<char*>(p) - kHeader;
  size_t old;
  std::memcpy(&old, block, sizeof old);
  void* fresh = Allocate(size);
  if (fresh == nullptr) return nullptr;
  std::memcpy(fresh, p, old < size ? old : size);
  Free(p);
  return fresh;
}

const XML_Memory_Handling_Suite kMemory = {Allocate, Reallocate, Free};

// The local name of an expat name: after the namespace, if any.
const char* LocalName(const char* name) {
  const char* separator = std::strrchr(name, kSeparator);
  return separator == nullptr ? name : separator + 1;
}

// Works in two passes because attributeNames may move while it grows: offsets are noted first, and
// pointers are taken once it is complete. A namespaced id followed by a plain name gives "*id",
// NUL, "name", NUL, with starts 0 and 4. The pointers hold only during the Start call, so a
// handler must copy what it keeps.
void XMLCALL OnStart(void* data, const char* name, const char** attributes) {
  XmlStream::Parser* p = static_cast<XmlStream::Parser*>(data);
  p->attributeNames.clear();
  std::vector<size_t> starts;
  for (const char** a = attributes; *a != nullptr; a += 2) {
    starts.push_back(p->attributeNames.size());
    if (std::strchr(a[0], kSeparator) != nullptr) p->attributeNames += '*';
    p->attributeNames += LocalName(a[0]);
    p->attributeNames += '\0';
  }
  p->attributes.clear();
  size_t i = 0;
  for (const char** a = attributes; *a != nullptr; a += 2, i++) {
    p->attributes.push_back(p->attributeNames.c_str() + starts[i]);
    p->attributes.push_back(a[1]);
  }
  p->attributes.push_back(nullptr);
  p->handler->Start(LocalName(name), p->attributes.data());
}

void XMLCALL OnEnd(void* data, const char* name) {
  static_cast<XmlStream::Parser*>(data)->handler->End(LocalName(name));
}

// The text has no terminating NUL, and expat may deliver one run of text in several calls, so a
// handler has to append.
void XMLCALL OnText(void* data, const char* text, int size) {
  static_cast<XmlStream::Parser*>(data)->handler->Text(text, static_cast<size_t>(size));
}

// Stops at the start of the declaration, before any entities it defines are read.
void XMLCALL OnDoctype(void* data, const char*, const char*, const char*, int) {
  static_cast<XmlStream::Parser*>(data)->stream->Stop(
      "DOCTYPE 宣言があります。Excel ブックの XML にはないもので、読みません。");
}

std::string ExpatError(XML_Error code) {
  switch (code) {
    case XML_ERROR_NO_MEMORY:
      return "要素か属性が大きすぎます (XML の 1 つのタグに読むのは " + std::to_string(XmlStream::kMostBytes >> 20) +
             " MiB までです)。";
    case XML_ERROR_NO_ELEMENTS: return "要素が 1 つもありません。";
    case XML_ERROR_INVALID_TOKEN:
      return "XML にない書き方か文字 (UTF-8 として正しくないバイト、制御文字など) があります。";
    case XML_ERROR_UNCLOSED_TOKEN: return "タグが閉じられないまま終わっています。";
    case XML_ERROR_PARTIAL_CHAR: return "文字が途中で切れています。";
    case XML_ERROR_TAG_MISMATCH: return "終了タグが開始タグと合いません。";
    case XML_ERROR_DUPLICATE_ATTRIBUTE: return "1 つのタグに同じ属性が 2 つあります。";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return "ルート要素の後に文字か要素があります。";
    case XML_ERROR_UNDEFINED_ENTITY: return "XML が定義していない実体参照「&...;」があります。";
    case XML_ERROR_BAD_CHAR_REF: return "文字参照「&#...;」が XML で使える文字を表していません。";
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING: return "文字コードを読めません (UTF-8 か UTF-16 のはずです)。";
    case XML_ERROR_UNCLOSED_CDATA_SECTION: return "CDATA 区間「<![CDATA[」が閉じられていません。";
    case XML_ERROR_UNBOUND_PREFIX: return "宣言されていない名前空間の接頭辞があります。";
    case XML_ERROR_MISPLACED_XML_PI: return "XML 宣言「<?xml ...?>」が先頭にありません。";
    default: return "XML の書き方に誤りがあります (expat のエラー " + std::to_string(static_cast<int>(code)) + ")。";
  }
}

}  // namespace

XmlStream::XmlStream(XmlHandler* handler) : parser_(new Parser) {
  parser_->stream = this;
  parser_->handler = handler;
  Parser::budgetOf = &parser_->budget;
  // A null encoding leaves the choice to the document. Passing a separator turns on namespace
  // processing; expat reads only its first character, so no NUL is needed after it.
  parser_->expat = XML_ParserCreate_MM(nullptr, &kMemory, &kSeparator);
  Parser::budgetOf = nullptr;
  if (parser_->expat == nullptr) {
    why_ = ExpatError(XML_ERROR_NO_MEMORY);
    return;
  }
  XML_SetUserData(parser_->expat, parser_);
  XML_SetElementHandler(parser_->expat, OnStart, OnEnd);
  XML_SetCharacterDataHandler(parser_->expat, OnText);
  XML_SetStartDoctypeDeclHandler(parser_->expat, OnDoctype);
}

// The budget lives in the Parser, so expat must be freed before the Parser is deleted.
XmlStream::~XmlStream() {
  if (parser_->expat != nullptr) {
    Parser::budgetOf = &parser_->budget;
    XML_ParserFree(parser_->expat);
    Parser::budgetOf = nullptr;
  }
  delete parser_;
}

// The first reason is kept. An empty why marks a wanted early end, which ReadXmlPart does not
// treat as a failure. It needs a live parser and is meant for callbacks during Feed; expat may
// still deliver a few callbacks afterwards, such as the end of an empty element.
void XmlStream::Stop(const std::string& why) {
  if (parser_->stopped) return;
  parser_->stopped = true;
  why_ = why;
  line_ = static_cast<int>(XML_GetCurrentLineNumber(parser_->expat));
  XML_StopParser(parser_->expat, XML_FALSE);
}

// False means that no more input is wanted, and why() tells an error from a wanted stop. The size
// must fit in an int.
bool XmlStream::Feed(const char* bytes, size_t size, bool last) {
  if (parser_->expat == nullptr || parser_->stopped) return false;
  Parser::budgetOf = &parser_->budget;
  XML_Status status = XML_Parse(parser_->expat, bytes, static_cast<int>(size), last ? XML_TRUE : XML_FALSE);
  Parser::budgetOf = nullptr;
  // Tested before the status, since expat reports a stop as an error too and its message would
  // replace the reason given to Stop.
  if (parser_->stopped) return false;
  if (status == XML_STATUS_OK) return true;
  parser_->stopped = true;
  XML_Error code = XML_GetErrorCode(parser_->expat);
  // A refusal by the budget is reported as such, whatever code expat made of the failed
  // allocation.
  if (parser_->budget.exceeded) code = XML_ERROR_NO_MEMORY;
  why_ = ExpatError(code);
  line_ = static_cast<int>(XML_GetCurrentLineNumber(parser_->expat));
  return false;
}

// Expects names as OnStart builds them: "*id" finds an id in whatever namespace, "id" only one
// without.
const char* XmlAttribute(const char** attributes, const char* name) {
  for (const char** a = attributes; *a != nullptr; a += 2) {
    if (std::strcmp(a[0], name) == 0) return a[1];
  }
  return nullptr;
}
