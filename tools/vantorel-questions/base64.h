// Base64 (RFC 4648, with padding), for the pictures the exports and the
// sheets carry inside their own file.
#pragma once

#include <string>

std::string Base64(const std::string& bytes);
