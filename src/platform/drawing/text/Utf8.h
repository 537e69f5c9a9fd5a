#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform::text {

/// A character of a UTF-8 text and the byte it starts at.
struct Character {
    char32_t code = 0;
    std::uint32_t offset = 0;
};

/// The characters of a text; malformed bytes stand for one replacement character each, so a bad
/// text still lays out.
std::vector<Character> DecodeUtf8(std::string_view text);

} // namespace platform::text
