// The entries of a zip archive (an Excel workbook is one), read through
// minizip from a chunk source: the directory an entry at a time, an entry
// inflated a piece at a time, so that what is held stays small whatever the
// archive holds. What cannot be read is said in the tool's own words: not a
// zip, an Excel 97-2003 or password-protected workbook, too many entries, an
// entry missing, encrypted, compressed in a way minizip lacks, larger than
// asked once inflated, or damaged.
#pragma once

#include "tools/vantorel-questions/fileio.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class ZipEntries {
 public:
  // Archives of more entries are refused before any is looked for: a
  // workbook has a few dozen.
  static const uint64_t kMostEntries = 10000;

  explicit ZipEntries(ChunkSource* in);
  ~ZipEntries();
  ZipEntries(const ZipEntries&) = delete;
  ZipEntries& operator=(const ZipEntries&) = delete;

  // Reads the archive's directory; false with why().
  bool Open();
  // Whether the archive has an entry of that name (letter case aside, as
  // the names of a workbook's parts are compared).
  bool Has(const std::string& name);
  // Inflates entry `name` and hands it to `take` in pieces of at most
  // `piece` bytes; `take` returns false to stop there. false with why() when
  // the entry cannot be read or would be more than `most` bytes (told
  // before it is inflated when its directory says so, else as soon as it
  // is), or when `take` stopped (why() empty then). The rest of an entry
  // `take` stopped at is still inflated, unseen: a damaged entry is told as
  // such however far it was taken, whatever the pieces.
  bool Read(const std::string& name, uint64_t most, size_t piece,
            const std::function<bool(const char* bytes, size_t size)>& take);

  // Why the last call failed, in Japanese (UTF-8).
  const std::string& why() const { return why_; }
  // Whether it failed because the input could not be read at all.
  bool unreadable() const;

  // The input as minizip's callbacks read it (zipentries.cpp).
  struct Stream;

 private:
  bool Fail(const std::string& why);

  std::unique_ptr<Stream> stream_;
  void* zip_ = nullptr;  // minizip's unzFile
  std::string why_;
};
