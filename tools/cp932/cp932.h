// CP932 (Shift-JIS) text for the tools and the tests, through iconv(3) and its
// CP932 table: conversion from and to UTF-8, and what a byte string holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cp932 {

// UTF-8 to CP932. Every character that CP932 cannot hold, and every byte
// that begins no UTF-8 character, becomes '?' in the result; their byte
// offsets in utf8 go to *failures when it is given.
std::string FromUtf8(const std::string& utf8, std::vector<size_t>* failures = nullptr);

// CP932 to UTF-8 for people to read: a byte that begins no CP932 character
// becomes U+FFFD.
std::string ToUtf8(const std::string& bytes);

// Offsets of the bytes that begin no CP932 character (a lone or unassigned
// lead byte, a byte that is no character at all), in order.
std::vector<size_t> FindInvalid(const std::string& bytes);

// Whether bytes are UTF-8 throughout.
bool IsUtf8(const std::string& bytes);

// The offset of the first byte from `from` on that is not part of a
// well-formed UTF-8 character (RFC 3629: no overlong form, no surrogate,
// nothing above U+10FFFF, no cut sequence), or std::string::npos.
size_t FindInvalidUtf8(const std::string& bytes, size_t from = 0);

// The length of the UTF-8 character that starts at bytes[at] (1 to 4), or 1
// for a byte that starts none.
size_t Utf8CharLength(const std::string& bytes, size_t at);

// The code point of the UTF-8 character that starts at bytes[at], or the
// byte itself when it starts none.
unsigned long Utf8CodePoint(const std::string& bytes, size_t at);

}  // namespace cp932
