#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

/// Reads an expected byte file written by hand: two hex digits are one byte, "text" stands for
/// its bytes (no escapes), and everything after # on a line is commentary. Throws on anything else.
std::string ReadAnnotatedBytes(const std::filesystem::path& path);

} // namespace testing_support
