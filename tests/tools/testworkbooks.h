// Excel workbooks and zip archives made in memory for the workbook import's tests and fuzz
// target: entries stored or deflated, and the faults of hostile archives
// (a size the directory understates or overstates, an encrypted entry, an
// entry inflated from a stream of repeated blocks).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ZipEntry {
  std::string name;
  std::string bytes;        // the entry's content, inflated
  bool deflate = true;      // else stored
  bool encrypted = false;   // the flag alone; the bytes stay as they are
  // When set, the entry is this deflate stream (its inflated content is
  // `inflatedSize` bytes of `bytes` repeated), and the directory says
  // `declaredSize`, whatever the stream holds.
  std::string stream;
  uint64_t inflatedSize = 0;
  uint32_t crc = 0;
  uint64_t declaredSize = 0;
};

std::string ZipArchive(const std::vector<ZipEntry>& entries);

// An entry of these bytes, deflated.
ZipEntry Part(const std::string& name, const std::string& bytes);

// An entry of `head`, `count` copies of `block` (a few KiB) and `tail`,
// deflated without deflating every copy: one is deflated and flushed, and
// its deflated bytes repeated.
ZipEntry RepeatedEntry(const std::string& name, const std::string& head, const std::string& block, uint64_t count,
                       const std::string& tail);

// The parts of a workbook with one sheet and these shared strings (each an
// <si>'s inside) and sheet rows (each a <row>'s cells, numbered from 1, or
// a whole <row> element as it stands), as Excel lays them out.
std::vector<ZipEntry> WorkbookParts(const std::vector<std::string>& sharedStrings,
                                    const std::vector<std::string>& rows);
