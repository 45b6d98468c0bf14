// Base64 back to bytes, for the tests that read the pictures the tool
// embeds in what it writes: an independent decoder, so a fault in the tool's
// encoder cannot hide behind the same code. Anything but a digit (line
// breaks, padding) is passed over.
#pragma once

#include <string>

inline std::string FromBase64(const std::string& text) {
  static const std::string kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned long group = 0;
  int bits = 0;
  for (char c : text) {
    size_t v = kDigits.find(c);
    if (v == std::string::npos) continue;
    group = (group << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>((group >> bits) & 0xFF);
    }
  }
  return bytes;
}
