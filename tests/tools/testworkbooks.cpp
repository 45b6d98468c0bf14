// Workbooks and zips for the tests (testworkbooks.h), with zlib's deflate and CRC.
#include "tests/tools/testworkbooks.h"

#include <zlib.h>

namespace {

// Low byte first, as ZIP stores its numbers; bits above the low 16 are dropped, so 0x12345 goes
// out as 45 23.
void Put16(std::string* s, uint32_t v) {
  s->push_back(static_cast<char>(v & 0xFF));
  s->push_back(static_cast<char>((v >> 8) & 0xFF));
}

// The low half goes first, which keeps all four bytes little-endian: 0x04034b50 comes out as 50 4B
// 03 04, the "PK" that opens a ZIP entry.
void Put32(std::string* s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// The negative window size asks zlib for raw deflate without its own header and checksum, since a
// ZIP entry keeps its CRC in the headers. Z_FINISH closes the stream; Z_FULL_FLUSH leaves it open,
// ending on a whole byte and forgetting earlier data, so that another piece can follow. deflate is
// called just once, so the buffer has to hold the whole result: the bound, and 64 bytes more for
// what a flush adds.
std::string Deflated(const std::string& bytes, int flush) {
  z_stream z = {};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, bytes.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(&out[0]);
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, flush);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

uint32_t Crc(const std::string& bytes) {
  return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace

ZipEntry Part(const std::string& name, const std::string& bytes) {
  ZipEntry e;
  e.name = name;
  e.bytes = bytes;
  return e;
}

// The pieces join into one deflate stream because head and block end in a full flush and only the
// tail carries the final-block mark. `bytes` stays empty; ZipArchive goes by `stream`.
ZipEntry RepeatedEntry(const std::string& name, const std::string& head, const std::string& block, uint64_t count,
                       const std::string& tail) {
  ZipEntry e;
  e.name = name;
  e.stream = Deflated(head, Z_FULL_FLUSH);
  std::string one = Deflated(block, Z_FULL_FLUSH);
  // The same deflated bytes can follow themselves because a full flush lets no copy refer back
  // past its own start.
  for (uint64_t i = 0; i < count; i++) e.stream += one;
  e.stream += Deflated(tail, Z_FINISH);
  uLong crc = Crc(block);
  uLong all = Crc(head);
  // The CRC of the whole is worked out from the pieces' CRCs and lengths, so the repeated content
  // is never built in memory. The pieces must be combined in the order they have in the stream.
  for (uint64_t i = 0; i < count; i++) all = crc32_combine(all, crc, static_cast<z_off_t>(block.size()));
  all = crc32_combine(all, Crc(tail), static_cast<z_off_t>(tail.size()));
  e.crc = static_cast<uint32_t>(all);
  // Summed in 64 bits: 16384 blocks of 65536 bytes are 1073741824, plus head and tail.
  e.inflatedSize = head.size() + count * block.size() + tail.size();
  // True to begin with; a caller may change it afterwards to make the headers lie, while the CRC
  // stays that of the full content.
  e.declaredSize = e.inflatedSize;
  return e;
}

// Each entry's local header and data go straight into the archive, while its directory record is
// gathered apart and appended after the last entry. Sizes and offsets are written in 32 bits and
// the entry count in 16, so an archive must stay below 4 GiB and 65536 entries.
std::string ZipArchive(const std::vector<ZipEntry>& entries) {
  std::string archive, directory;
  for (const ZipEntry& e : entries) {
    // A ready stream wins over `bytes` and `deflate`; an empty one means the entry is made from
    // `bytes`.
    bool streamed = !e.stream.empty();
    std::string data = streamed ? e.stream : e.deflate ? Deflated(e.bytes, Z_FINISH) : e.bytes;
    uint32_t crc = streamed ? e.crc : Crc(e.bytes);
    uint64_t size = streamed ? e.declaredSize : e.bytes.size();
    uint32_t method = streamed || e.deflate ? 8 : 0;
    uint32_t flags = e.encrypted ? 1 : 0;
    // Taken before the local header is added, because the directory must point at that header's
    // first byte.
    uint32_t offset = static_cast<uint32_t>(archive.size());
    Put32(&archive, 0x04034b50);
    Put16(&archive, 20);
    Put16(&archive, flags);
    Put16(&archive, method);
    Put32(&archive, 0);  // time and date
    Put32(&archive, crc);
    Put32(&archive, static_cast<uint32_t>(data.size()));
    Put32(&archive, static_cast<uint32_t>(size));
    Put16(&archive, static_cast<uint32_t>(e.name.size()));
    Put16(&archive, 0);
    archive += e.name + data;

    Put32(&directory, 0x02014b50);
    Put16(&directory, 20);
    Put16(&directory, 20);
    Put16(&directory, flags);
    Put16(&directory, method);
    Put32(&directory, 0);
    Put32(&directory, crc);
    Put32(&directory, static_cast<uint32_t>(data.size()));
    Put32(&directory, static_cast<uint32_t>(size));
    Put16(&directory, static_cast<uint32_t>(e.name.size()));
    for (int i = 0; i < 4; i++) Put16(&directory, 0);  // extra, comment, disk, internal attributes
    Put32(&directory, 0);
    Put32(&directory, offset);
    directory += e.name;
  }
  // The directory's start has to be noted before the directory is appended; the end record gives
  // it to readers.
  uint32_t at = static_cast<uint32_t>(archive.size());
  archive += directory;
  Put32(&archive, 0x06054b50);
  Put16(&archive, 0);
  Put16(&archive, 0);
  // The count is written twice, for this disk and for the whole archive, which are the same here.
  Put16(&archive, static_cast<uint32_t>(entries.size()));
  Put16(&archive, static_cast<uint32_t>(entries.size()));
  Put32(&archive, static_cast<uint32_t>(directory.size()));
  Put32(&archive, at);
  Put16(&archive, 0);
  return archive;
}

// The texts go into the XML unescaped, so callers write &amp; themselves and can pass markup. The
// sheet is the last part, and callers may rely on taking it with back().
std::vector<ZipEntry> WorkbookParts(const std::vector<std::string>& sharedStrings,
                                    const std::vector<std::string>& rows) {
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  std::vector<ZipEntry> parts;
  parts.push_back(Part("[Content_Types].xml",
                   head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                          "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"));
  parts.push_back(Part("_rels/.rels", head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                         "<Relationship Id=\"rId1\" Type=\"" + rel + "officeDocument\" Target=\"xl/workbook.xml\"/>"
                                         "</Relationships>"));
  // The namespace is `rel` without its closing slash. The sheet's rId1 is looked up in
  // xl/_rels/workbook.xml.rels, apart from the rId1 of _rels/.rels.
  parts.push_back(Part("xl/workbook.xml",
                   head + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"" + rel.substr(0, rel.size() - 1) + "\"><sheets>"
                          "<sheet name=\"問題\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"));
  parts.push_back(Part("xl/_rels/workbook.xml.rels",
                   head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                          "<Relationship Id=\"rId2\" Type=\"" + rel + "sharedStrings\" Target=\"sharedStrings.xml\"/>"
                          "</Relationships>"));
  std::string strings = head + "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
                        std::to_string(sharedStrings.size()) + "\" uniqueCount=\"" +
                        std::to_string(sharedStrings.size()) + "\">";
  for (const std::string& s : sharedStrings) strings += "<si>" + s + "</si>";
  parts.push_back(Part("xl/sharedStrings.xml", strings + "</sst>"));
  std::string sheet = head + "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  for (size_t i = 0; i < rows.size(); i++) {
    // The number comes from the place in the list, whole <row> elements included: after two of
    // those, plain cells get r="3". An empty string gives an empty numbered row.
    sheet += rows[i].compare(0, 4, "<row") == 0 ? rows[i]
                                                 : "<row r=\"" + std::to_string(i + 1) + "\">" + rows[i] + "</row>";
  }
  parts.push_back(Part("xl/worksheets/sheet1.xml", sheet + "</sheetData></worksheet>"));
  return parts;
}
