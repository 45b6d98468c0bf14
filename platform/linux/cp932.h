// CP932 (Shift-JIS) byte classes the text code needs besides iconv.
#pragma once

namespace layer {

// A byte that starts a two-byte character: 0x81-0x9F and 0xE0-0xFC.
inline bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

}  // namespace layer
