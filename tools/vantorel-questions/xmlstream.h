// An XML part of a workbook parsed as it is inflated, a piece at a time, with
// expat: the handler is told of elements by their local names (a prefix and
// its namespace aside, so that any writer's prefixes read alike) and of their
// text. expat's own memory is bounded, so that no element or attribute,
// however long, makes the tool hold much; a DOCTYPE is refused, since no
// part of a workbook has one and its entities are how XML is made to blow
// up. Errors are said in the tool's own words.
#pragma once

#include <cstddef>
#include <string>

// The value of the attribute `name` among expat's name/value pairs, or null.
const char* XmlAttribute(const char** attributes, const char* name);

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // attributes: local name and value by turns, ending in nullptr. A name
  // given with a namespace (r:id) reads "*id", apart from one without.
  virtual void Start(const char* name, const char** attributes) = 0;
  virtual void End(const char* name) = 0;
  virtual void Text(const char* text, size_t size) = 0;
};

class XmlStream {
 public:
  // The most expat may hold at once: its buffer, names and attributes.
  static const size_t kMostBytes = 8 << 20;

  explicit XmlStream(XmlHandler* handler);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // The next piece of the part; last: the part ends with it. false on an
  // error (why(), line()) or once Stop was called; nothing more is parsed.
  bool Feed(const char* bytes, size_t size, bool last);
  // Called by the handler: the parse ends here, with this error (Japanese),
  // or with none when why is empty (what was wanted was found).
  void Stop(const std::string& why);

  const std::string& why() const { return why_; }
  int line() const { return line_; }

  // expat's parser and what its callbacks reach (xmlstream.cpp).
  struct Parser;

 private:
  Parser* parser_;
  std::string why_;
  int line_ = 0;
};
