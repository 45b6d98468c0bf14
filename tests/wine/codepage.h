// Text conversions of the Wine driver: the scenario tables are UTF-8, the
// quiz's texts CP932, and another process's texts are read as UTF-16.
#pragma once

#include <string>

namespace wine {

// UTF-8 to CP932, for the scenario reader.
std::string Utf8ToCp932(const std::string& utf8);

// UTF-16 as read from another process's window to CP932 bytes.
std::string WideToCp932(const std::wstring& wide);

// CP932 bytes as readable UTF-8 for the report; line ends and other control
// bytes are escaped, and bytes that are not CP932 are shown as \xHH.
std::string ShowCp932(const std::string& bytes);

std::wstring Utf8ToWide(const std::string& utf8);

}  // namespace wine
