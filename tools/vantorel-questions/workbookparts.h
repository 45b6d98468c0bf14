// Where an Excel workbook's parts are in its zip: the package's
// relationships (_rels/.rels) name the workbook, the workbook's
// (xl/_rels/workbook.xml.rels) name its sheets' parts and its shared
// strings, and the workbook (xl/workbook.xml) lists the sheets in the order
// of their tabs. Each part is parsed as it is inflated.
#pragma once

#include "tools/vantorel-questions/xmlstream.h"
#include "tools/vantorel-questions/zipentries.h"

#include <cstdint>
#include <string>

// The most of a part that is inflated: the workbook and the relationships
// are small; a sheet and its strings are read as they come, so only the
// time bounds them.
const uint64_t kMostSmallPartBytes = 16 << 20;
const uint64_t kMostLargePartBytes = 256 << 20;

struct WorkbookParts {
  std::string sheet;          // the first sheet's part: "xl/worksheets/sheet1.xml"
  std::string sharedStrings;  // "" when the workbook has none
};

// Parses part `name` of the zip, inflated in pieces of `piece` bytes, with
// `stream` (whose handler may stop it when it has found what it wanted),
// fed 64 KiB at a time.
// false with *why in Japanese, naming the part and its line, or with *why
// empty when the zip could not be read at all (zip->unreadable()).
bool ReadXmlPart(ZipEntries* zip, const std::string& name, uint64_t most, size_t piece, XmlStream* stream,
                 std::string* why);

// Finds the parts; false with *why in Japanese.
bool FindWorkbookParts(ZipEntries* zip, size_t piece, WorkbookParts* parts, std::string* why);
