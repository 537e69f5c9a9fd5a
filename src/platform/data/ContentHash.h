#pragma once

#include <string>
#include <string_view>

namespace platform {

/// A 128-bit hash of the bytes (XXH3-128) as 32 lower-case hexadecimal digits: tells whether a
/// downloaded text changed since last time, not a guard against anyone.
std::string ContentHash128(std::string_view bytes);

} // namespace platform
