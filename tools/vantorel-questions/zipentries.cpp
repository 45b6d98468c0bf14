// A zip archive's entries through minizip (zipentries.h). minizip reads the
// archive through callbacks, which are served here from the chunk source:
// the last chunk read is kept, since minizip reads a directory record a few
// bytes at a time.
#include "tools/vantorel-questions/zipentries.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Turns requests for a named entry into reads of a chunk source, with minizip in between. Open has
// to succeed before Has or Read, because both use the handle it stores in zip_. Each of them calls
// minizip, which calls back into the functions below with the Stream as its opaque pointer, and
// Stream::Read loads chunks as the position demands. The failed flag is never reset, and it
// separates input that could not be read, reported with an empty why(), from an archive that is at
// fault, reported with a message.
struct ZipEntries::Stream {
  ChunkSource* in;
  uint64_t size = 0;
  uint64_t at = 0;
  uint64_t chunkAt = 0;  // where `chunk` starts in the input
  std::string chunk;
  bool failed = false;

  size_t Read(char* to, size_t wanted) {
    size_t got = 0;
    while (got < wanted && at < size) {
      // An empty chunk fails this test too, so the first read loads one. With chunkAt 100 and 50
      // bytes held, position 120 is served from offset 20 and position 150 loads anew.
      if (at < chunkAt || at >= chunkAt + chunk.size()) {
        chunk.clear();
        if (!in->Seek(at) || !in->Next(&chunk) || chunk.empty()) {
          // A source that merely ends early leaves failed unset; the caller then sees just a short
          // count.
          failed = failed || in->failed();
          break;
        }
        chunkAt = at;
      }
      size_t from = static_cast<size_t>(at - chunkAt);
      size_t n = std::min(wanted - got, chunk.size() - from);
      std::memcpy(to + got, chunk.data() + from, n);
      got += n;
      at += n;
    }
    return got;
  }
};

namespace {

ZipEntries::Stream* StreamOf(voidpf opaque) { return static_cast<ZipEntries::Stream*>(opaque); }

voidpf ZCALLBACK OpenStream(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK ReadStream(voidpf opaque, voidpf, void* buf, uLong size) {
  return static_cast<uLong>(StreamOf(opaque)->Read(static_cast<char*>(buf), size));
}

uLong ZCALLBACK WriteStream(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK TellStream(voidpf opaque, voidpf) { return StreamOf(opaque)->at; }

long ZCALLBACK SeekStream(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
  ZipEntries::Stream* s = StreamOf(opaque);
  uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR ? s->at : origin == ZLIB_FILEFUNC_SEEK_END ? s->size : 0;
  // Written as a subtraction so that no sum can overflow. With size 1000 and base 900, offset 100
  // lands on the end and 101 is refused. The offset is unsigned, so from the end only 0 passes.
  if (offset > s->size - std::min(base, s->size)) return -1;
  s->at = base + offset;
  return 0;
}

int ZCALLBACK CloseStream(voidpf, voidpf) { return 0; }

int ZCALLBACK StreamError(voidpf opaque, voidpf) { return StreamOf(opaque)->failed ? 1 : 0; }

// Excel 97-2003 workbooks and workbooks saved with a password to open are
// OLE compound files, not zips: they begin with these bytes.
const char kCompoundFile[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

}  // namespace

ZipEntries::ZipEntries(ChunkSource* in) : stream_(new Stream) { stream_->in = in; }

ZipEntries::~ZipEntries() {
  // The body runs before stream_ is destroyed, and unzClose still calls back into that Stream.
  if (zip_ != nullptr) unzClose(zip_);
}

bool ZipEntries::Fail(const std::string& why) {
  why_ = why;
  return false;
}

bool ZipEntries::unreadable() const { return stream_->failed; }

bool ZipEntries::Open() {
  stream_->size = stream_->in->Size();
  char head[8] = {};
  size_t got = stream_->Read(head, sizeof head);
  // OpenStream does not rewind, so the position is put back before minizip starts.
  stream_->at = 0;
  if (stream_->failed) return Fail("");
  if (got == sizeof head && std::memcmp(head, kCompoundFile, sizeof head) == 0) {
    return Fail("Excel 97-2003 のブック (.xls) か、パスワードで保護されたブックです。"
                "読めるのはパスワードのない .xlsx のブックです (Excel で「名前を付けて保存」から"
                "「Excel ブック (*.xlsx)」を選び、パスワードを外して保存し直してください)。");
  }
  if (got < 4 || std::memcmp(head, "PK", 2) != 0) {
    return Fail("ZIP 形式のファイルではなく、Excel ブック (.xlsx) ではありません。");
  }
  zlib_filefunc64_def io = {OpenStream, ReadStream, WriteStream, TellStream, SeekStream, CloseStream, StreamError,
                            stream_.get()};
  zip_ = unzOpen2_64("", &io);
  // Tested before the null handle, so that a read failure is not reported as a damaged zip.
  if (stream_->failed) return Fail("");
  if (zip_ == nullptr) return Fail("ZIP ファイルとして読めません (壊れているか、途中までしかありません)。");
  unz_global_info64 info;
  if (unzGetGlobalInfo64(zip_, &info) != UNZ_OK) return Fail("ZIP ファイルの目録を読めません。");
  if (info.number_entry > kMostEntries) {
    return Fail("ZIP ファイルに " + std::to_string(info.number_entry) + " 個のファイルがあり、多すぎます (" +
                std::to_string(kMostEntries) + " 個まで読みます)。");
  }
  return true;
}

bool ZipEntries::Has(const std::string& name) {
  why_.clear();
  // The 2 asks minizip to ignore case. A read failure during the search also gives false;
  // unreadable() tells the two apart.
  return unzLocateFile(zip_, name.c_str(), 2) == UNZ_OK;
}

bool ZipEntries::Read(const std::string& name, uint64_t most, size_t piece,
                      const std::function<bool(const char*, size_t)>& take) {
  why_.clear();
  const std::string entry = "ZIP ファイルの中の " + name;
  if (unzLocateFile(zip_, name.c_str(), 2) != UNZ_OK) {
    return Fail(stream_->failed ? "" : entry + " がありません。");
  }
  unz_file_info64 info;
  if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
    return Fail(stream_->failed ? "" : entry + " の目録を読めません。");
  }
  // Bit 0 of the flags marks an encrypted entry in the zip format.
  if (info.flag & 1) return Fail(entry + " は暗号化されていて読めません。");
  if (info.compression_method != 0 && info.compression_method != Z_DEFLATED) {
    return Fail(entry + " は読めない圧縮方式 (" + std::to_string(info.compression_method) +
                ") で圧縮されています。");
  }
  if (info.uncompressed_size > most) {
    return Fail(entry + " は展開すると " + std::to_string(info.uncompressed_size) + " バイトあり、大きすぎます (" +
                std::to_string(most) + " バイトまで読みます)。");
  }
  if (unzOpenCurrentFile(zip_) != UNZ_OK) {
    return Fail(stream_->failed ? "" : entry + " を読めません (壊れています)。");
  }
  // At least one byte, since a zero-length read returns 0 and would pass for the end of the entry.
  std::vector<char> buffer(std::max<size_t>(piece, 1));
  uint64_t total = 0;
  bool taking = true;
  for (;;) {
    int got = unzReadCurrentFile(zip_, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (got < 0) {
      unzCloseCurrentFile(zip_);
      return Fail(stream_->failed ? "" : entry + " を展開できません (壊れています)。");
    }
    if (got == 0) break;
    total += static_cast<uint64_t>(got);
    // minizip stops at the size the directory gives; this holds whatever it does.
    if (total > most) {
      unzCloseCurrentFile(zip_);
      return Fail(entry + " は展開すると " + std::to_string(most) + " バイトを超え、大きすぎます。");
    }
    // Once take returns false the && skips it, while the loop reads on to the end.
    taking = taking && take(buffer.data(), static_cast<size_t>(got));
  }
  // minizip compares the CRC here, and only if the whole entry was read. Pieces already handed to
  // take are therefore unconfirmed until Read returns true.
  if (unzCloseCurrentFile(zip_) != UNZ_OK) return Fail(entry + " が壊れています (CRC が合いません)。");
  return taking;
}
