/*
 * Reads the size out of PNG and JPEG bytes without decoding them, and judges whether the decoder
 * may have them. Read picks the format by its first bytes and walks the chunks or segments,
 * checking bounds before it reads fields; what it cannot establish keeps its default. Refusal then
 * turns those defaults, a layout fault or an excessive size into a reason.
 */
#include "platform/drawing/PictureHeader.h"

#include <cstdint>

namespace platform {
namespace {

// Highest byte first, so 01 00 is 256. The caller makes sure the bytes are there, and count is at
// most 4 to fit the result.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

void ReadPng(std::string_view bytes, PictureHeader& header) {
    // The signature, then the first chunk, which must be IHDR: width and height come first.
    if (bytes.size() >= 24 && bytes.substr(12, 4) == "IHDR") {
        const std::uint32_t width = BigEndian(bytes, 16, 4);
        const std::uint32_t height = BigEndian(bytes, 20, 4);
        // A value too large for an int becomes -1, which Refusal turns down.
        header.width = width > 0x7fffffffu ? -1 : static_cast<int>(width);
        header.height = height > 0x7fffffffu ? -1 : static_cast<int>(height);
    }
    // Each chunk: its length, its type, its data, its checksum. The decoder trusts a length it
    // has not read yet, and waits on a huge one; none may run past the end of the file.
    std::size_t at = 8;
    while (at + 8 <= bytes.size()) {
        const std::uint64_t length = BigEndian(bytes, at, 4);
        const std::string_view type = bytes.substr(at + 4, 4);
        // The 12 bytes are the length, type and checksum fields around the data. An IHDR of 13
        // bytes at 8 therefore puts the next chunk at 33.
        if (length > 0x7fffffffu || at + 12 + length > bytes.size()) {
            header.layoutFault = "its " + std::string(type) + " chunk claims " + std::to_string(length) +
                                 " bytes, more than the file holds (" + std::to_string(bytes.size()) + ")";
            return;
        }
        if (type == "IEND") {
            return;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
}

// The range holds the frame headers except c4 (Huffman tables), c8 (reserved) and cc (arithmetic
// coding), which carry no size.
bool IsFrameMarker(unsigned char marker) {
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

void ReadJpeg(std::string_view bytes, PictureHeader& header) {
    // Segments after the start marker, each with its length, up to the frame header.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xff) {
            return;
        }
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        // Extra ff bytes may pad the space before a marker, so it moves on by one.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        // The image data or the end came before a frame header, so the size stays 0 and the
        // picture is refused.
        if (marker == 0xd9 || marker == 0xda) {
            return;
        }
        const std::uint32_t length = BigEndian(bytes, at + 2, 2);
        if (IsFrameMarker(marker)) {
            // Height is at 5 and width at 7, after the marker, length and precision, so the fields
            // end at 9.
            if (length >= 7 && at + 9 <= bytes.size()) {
                header.height = static_cast<int>(BigEndian(bytes, at + 5, 2));
                header.width = static_cast<int>(BigEndian(bytes, at + 7, 2));
            }
            return;
        }
        if (length < 2) {
            return;
        }
        // The length counts its own two bytes but not the marker: a segment of 16 at 2 leads to
        // 20.
        at += 2 + length;
    }
}

} // namespace

PictureHeader PictureHeader::Read(std::string_view bytes) {
    PictureHeader header;
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        header.format = Format::Png;
        ReadPng(bytes, header);
    } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xff\xd8\xff") {
        header.format = Format::Jpeg;
        ReadJpeg(bytes, header);
    }
    return header;
}

std::string PictureHeader::Refusal() const {
    if (format == Format::Other) {
        return "not a PNG, JPEG or SVG picture";
    }
    if (width <= 0 || height <= 0) {
        return "its header declares no size";
    }
    if (!layoutFault.empty()) {
        return layoutFault;
    }
    // Both limits matter: 8192x2048 is exactly the most pixels and passes, while 8192x8192 has
    // allowed sides but four times too many. The product is taken in long long so it cannot
    // overflow.
    if (width > LargestSide || height > LargestSide || static_cast<long long>(width) * height > MostPixels) {
        return "it declares " + std::to_string(width) + "x" + std::to_string(height) +
               ", more than a picture may be (" + std::to_string(LargestSide) + " a side, " +
               std::to_string(MostPixels) + " pixels)";
    }
    return {};
}

} // namespace platform
