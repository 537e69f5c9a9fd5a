/*
 * Encodes text for use in a URL query, one byte at a time, so a UTF-8 character of several bytes
 * becomes several escapes.
 */
#include "platform/device/UrlEscape.h"

namespace platform {

std::string EscapeURL(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    // Three characters per byte is the worst case, so appending never reallocates.
    escaped.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            escaped.push_back(c);
        } else if (byte == ' ') {
            escaped.push_back('+');
        } else {
            escaped.push_back('%');
            // High four bits first: '/' is 0x2F and comes out as "%2F".
            escaped.push_back(hex[byte >> 4]);
            escaped.push_back(hex[byte & 0x0F]);
        }
    }
    return escaped;
}

} // namespace platform
