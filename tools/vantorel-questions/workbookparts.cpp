// A workbook's parts found from its relationships (workbookparts.h). A
// relationship's target is a path from the folder of the part that names
// it, or from the package's root when it begins with "/".
#include "tools/vantorel-questions/workbookparts.h"

#include <cstring>
#include <vector>

namespace {

bool EndsWith(const std::string& s, const char* end) {
  size_t n = std::strlen(end);
  return s.size() >= n && s.compare(s.size() - n, n, end) == 0;
}

// The part a target names, or "" when it leaves the package.
std::string Resolve(const std::string& folder, const std::string& target) {
  std::string path = !target.empty() && target[0] == '/' ? target.substr(1) : folder + target;
  std::vector<std::string> kept;
  size_t start = 0;
  for (;;) {
    size_t slash = path.find('/', start);
    std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment == "..") {
      if (kept.empty()) return "";
      kept.pop_back();
    } else if (!segment.empty() && segment != ".") {
      kept.push_back(segment);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  std::string part;
  for (const std::string& s : kept) part += (part.empty() ? "" : "/") + s;
  return part;
}

std::string FolderOf(const std::string& part) {
  size_t slash = part.rfind('/');
  return slash == std::string::npos ? "" : part.substr(0, slash + 1);
}

// The relationships of a part: the target of the one with `id`, and of the
// first whose type ends in `type` ("/officeDocument").
class Relationships : public XmlHandler {
 public:
  Relationships(const std::string& id, const char* type) : id_(id), type_(type) {}
  void Start(const char* name, const char** attributes) override {
    if (std::strcmp(name, "Relationship") != 0) return;
    const char* id = XmlAttribute(attributes, "Id");
    const char* type = XmlAttribute(attributes, "Type");
    const char* target = XmlAttribute(attributes, "Target");
    const char* mode = XmlAttribute(attributes, "TargetMode");
    if (target == nullptr || (mode != nullptr && std::strcmp(mode, "External") == 0)) return;
    if (!id_.empty() && id != nullptr && id_ == id && !found) {
      found = true;
      byId = target;
      byIdType = type == nullptr ? "" : type;
    }
    if (type != nullptr && !typed && EndsWith(type, type_)) {
      typed = true;
      byType = target;
    }
  }
  void End(const char*) override {}
  void Text(const char*, size_t) override {}

  bool found = false, typed = false;
  std::string byId, byIdType, byType;

 private:
  std::string id_;
  const char* type_;
};

// The workbook's first sheet: the first <sheet> of <sheets>, its name and
// the id of its relationship.
class FirstSheet : public XmlHandler {
 public:
  void Start(const char* name, const char** attributes) override {
    if (root.empty()) root = name;
    if (std::strcmp(name, "sheets") == 0) inSheets_ = true;
    if (!inSheets_ || std::strcmp(name, "sheet") != 0) return;
    const char* sheetName = XmlAttribute(attributes, "name");
    const char* id = XmlAttribute(attributes, "*id");
    found = true;
    this->name = sheetName == nullptr ? "" : sheetName;
    this->id = id == nullptr ? "" : id;
    stream->Stop("");
  }
  void End(const char* name) override {
    if (std::strcmp(name, "sheets") == 0) inSheets_ = false;
  }
  void Text(const char*, size_t) override {}

  XmlStream* stream = nullptr;
  std::string root;
  bool found = false;
  std::string name, id;

 private:
  bool inSheets_ = false;
};

}  // namespace

// expat's errors after the root element depend on where its input is cut,
// so the parser is fed pieces of one size, however the entry inflates.
const size_t kParsedPiece = 65536;

bool ReadXmlPart(ZipEntries* zip, const std::string& name, uint64_t most, size_t piece, XmlStream* stream,
                 std::string* why) {
  std::string pending;
  bool read = zip->Read(name, most, piece, [&](const char* bytes, size_t size) {
    pending.append(bytes, size);
    if (pending.size() < kParsedPiece) return true;
    bool parsed = stream->Feed(pending.data(), pending.size(), false);
    pending.clear();
    return parsed;
  });
  if (read) stream->Feed(pending.data(), pending.size(), true);
  // A damaged entry is told before what its bytes made of the XML.
  *why = zip->why();
  if (!why->empty() || zip->unreadable()) return false;
  if (!stream->why().empty()) {
    *why = name + " の " + std::to_string(stream->line()) + " 行目: " + stream->why();
    return false;
  }
  return true;
}

bool FindWorkbookParts(ZipEntries* zip, size_t piece, WorkbookParts* parts, std::string* why) {
  if (!zip->Has("_rels/.rels")) {
    if (zip->unreadable()) return false;
    *why = zip->Has("content.xml") || zip->Has("mimetype")
               ? "OpenDocument のスプレッドシート (.ods) です。Excel ブック (.xlsx) として保存し直してください。"
               : "Excel ブックではありません (ZIP ファイルの中に _rels/.rels がありません)。";
    return false;
  }
  Relationships package("", "/officeDocument");
  XmlStream packageStream(&package);
  if (!ReadXmlPart(zip, "_rels/.rels", kMostSmallPartBytes, piece, &packageStream, why)) return false;
  std::string workbook = package.typed ? Resolve("", package.byType) : "";
  if (workbook.empty()) {
    *why = "Excel ブックではありません (_rels/.rels がブックの本体を指していません)。";
    return false;
  }
  if (EndsWith(workbook, ".bin")) {
    *why = "Excel バイナリ ブック (.xlsb) です。Excel ブック (.xlsx) として保存し直してください。";
    return false;
  }

  FirstSheet first;
  XmlStream workbookStream(&first);
  first.stream = &workbookStream;
  if (!ReadXmlPart(zip, workbook, kMostSmallPartBytes, piece, &workbookStream, why)) return false;
  if (first.root != "workbook") {
    *why = "Excel ブックではありません (" + workbook + " が <workbook> ではなく <" + first.root + "> です)。";
    return false;
  }
  if (!first.found) {
    *why = workbook + " にシートがありません。";
    return false;
  }

  std::string folder = FolderOf(workbook);
  std::string relsPart = folder + "_rels/" + workbook.substr(folder.size()) + ".rels";
  Relationships rels(first.id, "/sharedStrings");
  XmlStream relsStream(&rels);
  if (!ReadXmlPart(zip, relsPart, kMostSmallPartBytes, piece, &relsStream, why)) return false;
  std::string sheet = rels.found ? Resolve(folder, rels.byId) : "";
  if (sheet.empty()) {
    *why = "最初のシート「" + first.name + "」の置き場所が " + relsPart + " にありません。";
    return false;
  }
  if (!EndsWith(rels.byIdType, "/worksheet")) {
    *why = "最初のシート「" + first.name + "」はワークシートではありません (グラフのシートなど)。"
           "問題の表を最初のシートにしてください。";
    return false;
  }
  parts->sheet = sheet;
  parts->sharedStrings = rels.typed ? Resolve(folder, rels.byType) : "";
  return true;
}
