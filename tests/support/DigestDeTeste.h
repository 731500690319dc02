#pragma once

#include <string>

// "sha256:" and the lower-case hex digest of bytes, as a release list names a file's.
std::string DigestDe(const std::string& bytes);
