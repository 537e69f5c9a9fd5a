#pragma once

#include <string>
#include <string_view>

namespace platform {

/// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text);

/// The text with every ill-formed sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view text);

} // namespace platform
