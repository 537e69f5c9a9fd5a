/*
 * Strips white space from UTF-8 text by decoding one sequence at a time, so spaces of several
 * bytes are recognised and other characters are copied byte for byte.
 */
#include "core/Extensions/Extensions_String.h"

#include <cstdint>

namespace Tamboro::Tools::Extensions::Extensions_String {

namespace {

bool IsWhiteSpace(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The length of the well-formed sequence at `i` and its code point; 0 when it is not one.
std::size_t Decode(const std::string& s, std::size_t i, std::uint32_t& code) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test below;
    // unsigned char prevents that.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(s[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is refused before its missing bytes are read.
    if (i + length > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: E3 80 80 starts as 0x3, then becomes 0xC0 and
        // 0x3000, the ideographic space.
        code = (code << 6) | (byte(i + k) & 0x3Fu);
    }
    return length;
}

} // namespace

std::string RemoveWhitespace(const std::string& s) {
    std::string result;
    result.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::uint32_t code = 0;
        const std::size_t length = Decode(s, i, code);
        // Moves on by exactly one byte: no step would loop for ever, and a longer one could skip a
        // valid character after the broken byte.
        if (length == 0) {
            result.push_back(s[i]);
            ++i;
            continue;
        }
        if (!IsWhiteSpace(code)) {
            result.append(s, i, length);
        }
        i += length;
    }
    return result;
}

} // namespace Tamboro::Tools::Extensions::Extensions_String
