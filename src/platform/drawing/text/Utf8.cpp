/*
 * Turns UTF-8 bytes into code points, each with the byte offset it starts at, in one forward pass
 * that does not fail on malformed input.
 */
#include "platform/drawing/text/Utf8.h"

namespace platform::text {

std::vector<Character> DecodeUtf8(std::string_view text) {
    std::vector<Character> characters;
    characters.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t code = 0xFFFD;
        // A malformed or cut-off sequence consumes one byte, so the next byte is tried as a lead:
        // E2 82 41 gives two replacements, then 'A'.
        int used = 1;
        if (length == 1) {
            code = lead;
        } else if (length > 1 && i + static_cast<std::size_t>(length) <= text.size()) {
            // The mask keeps the lead's payload bits. For E2 82 AC, length 3 masks with 0x0F,
            // leaving 2, then 0x82, then 0x20AC.
            code = lead & (0x7F >> length);
            bool valid = true;
            for (int k = 1; k < length && valid; ++k) {
                const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
                valid = (next & 0xC0) == 0x80;
                code = (code << 6) | (next & 0x3F);
            }
            if (valid) {
                used = length;
            } else {
                code = 0xFFFD;
            }
        }
        characters.push_back({code, static_cast<std::uint32_t>(i)});
        i += static_cast<std::size_t>(used);
    }
    return characters;
}

} // namespace platform::text
