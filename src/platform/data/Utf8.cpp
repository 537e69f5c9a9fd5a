/*
 * Walks text one UTF-8 sequence at a time. SequenceAt measures the sequence at the front, and both
 * public functions cut off that many bytes and ask again until the text is empty; a length of 0
 * ends the check in IsValidUtf8, while RepairUtf8 substitutes and goes on. SequenceAt reads the
 * first byte unconditionally, so its callers must not pass empty text.
 */
#include "platform/data/Utf8.h"

namespace platform {
namespace {

/// The length of the well-formed sequence at the start of the text, or 0.
std::size_t SequenceAt(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // Narrowing the second byte rules out overlong forms: E0 80 80 fails because 80 is below
        // A0.
        low = lead == 0xe0 ? 0xa0 : 0x80;
        high = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xbf) {
            return 0;
        }
    }
    return length;
}

} // namespace

bool IsValidUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = SequenceAt(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

std::string RepairUtf8(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = SequenceAt(text);
        if (length == 0) {
            result += "\xef\xbf\xbd";
            // Advances a single byte, so a cut-off E2 82 becomes two replacement characters and
            // valid text right after it is kept.
            text.remove_prefix(1);
        } else {
            result.append(text.substr(0, length));
            text.remove_prefix(length);
        }
    }
    return result;
}

} // namespace platform
