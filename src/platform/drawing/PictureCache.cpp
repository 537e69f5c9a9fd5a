/*
 * Stores rasterised pictures as files and hands them back only after checking them. Keep writes
 * the header and pixels to a temporary file, renames it into place and then trims the folder; Find
 * reads an entry in the same layout, and removes it when a check fails. Both build the name from
 * the key and the asked size, while the header holds the size actually made, which may differ
 * slightly. File times carry the order of use: Find renews them and Trim removes the oldest first.
 * Failures are absorbed, as the picture can be rasterised again.
 */
#include "platform/drawing/PictureCache.h"

#include "platform/files/Paths.h"
#include "platform/files/ReadableFile.h"
#include "platform/log/Log.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

// Find rejects an entry that starts with anything else, so changing these bytes along with the
// layout makes old entries misses.
constexpr std::array<char, 8> Magic{'G', 'F', 'P', 'I', 'X', 'E', 'L', '2'};
// The magic, the width and height made, and the pixels' checksum.
constexpr std::size_t HeaderSize = Magic.size() + 4 + 4 + 8;
// Must match the ending EntryPath writes, as Trim counts only these files. Temporary files end in
// .tmp and a number, so they are left out.
constexpr std::string_view EntryExtension = ".rgba";

std::filesystem::path Folder() {
    return Paths::CachePath() / "pictures";
}

// Key 0x1f asked for at 64x32 becomes 000000000000001f-64x32.rgba. The longest name, with two
// full-length ints, still fits the buffer.
std::filesystem::path EntryPath(std::uint64_t key, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(key), width,
                  height);
    return Folder() / name;
}

// Lowest byte first on any machine: 300 in four bytes is 2c 01 00 00.
void PutBits(char* out, std::uint64_t bits, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[i] = static_cast<char>((bits >> (8 * i)) & 0xffu);
    }
}

std::uint64_t GetBits(const char* in, int bytes) {
    std::uint64_t bits = 0;
    for (int i = 0; i < bytes; ++i) {
        // Through unsigned char first, or a byte from 0x80 up could be sign-extended and set all
        // the higher bits.
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    return bits;
}

// Eight bytes a step, so checking a screen-wide picture costs about a millisecond; any flipped,
// zeroed or moved byte changes it.
std::uint64_t Checksum(const std::vector<std::uint8_t>& pixels) {
    // The length is part of the seed, so buffers that differ only in length start from different
    // values.
    std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ pixels.size();
    std::size_t i = 0;
    for (; i + 8 <= pixels.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, pixels.data() + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
        // Multiplying carries changes only upwards; the shift brings the high bits back down.
        hash ^= hash >> 29;
    }
    // An odd number of pixels leaves four bytes: 3 pixels are 12 bytes, one word and four single
    // steps.
    for (; i < pixels.size(); ++i) {
        hash = (hash ^ pixels[i]) * 0x100000001b3ull;
    }
    return hash;
}

// One read may return less than asked, so it loops. The end of the file counts as failure, like an
// error. The file position moves on, which lets Find read the header and then the pixels.
bool ReadFully(int fd, char* into, std::size_t bytes) {
    while (bytes > 0) {
        const ssize_t got = ::read(fd, into, bytes);
        if (got <= 0) {
            return false;
        }
        into += got;
        bytes -= static_cast<std::size_t>(got);
    }
    return true;
}

void Forget(const std::filesystem::path& path, const std::string& why) {
    Log::Message("The picture cache's entry " + path.filename().string() + " " + why +
                 "; it is removed and the picture made again");
    std::error_code error;
    std::filesystem::remove(path, error);
}

} // namespace

std::uint64_t PictureCache::Key(std::string_view source) {
    // FNV-1a: the sources are small and the key needs no strength, only spread.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    const SDL_version* rasteriser = IMG_Linked_Version();
    // A new version changes every key, so old entries are no longer found and age out through
    // Trim.
    for (const unsigned char part : {rasteriser->major, rasteriser->minor, rasteriser->patch}) {
        mix(part);
    }
    for (const char c : source) {
        mix(static_cast<unsigned char>(c));
    }
    return hash;
}

std::shared_ptr<Picture> PictureCache::Find(std::uint64_t key, int askedWidth, int askedHeight) {
    const std::filesystem::path path = EntryPath(key, askedWidth, askedHeight);
    ReadableFile file = ReadableFile::Open(path, FileKind::Picture);
    if (!file.isOpen()) {
        // A missing file is an ordinary miss and is not logged; a file that is there but cannot be
        // opened is removed.
        if (!file.missing()) {
            Forget(path, "cannot be read (" + file.error() + ")");
        }
        return nullptr;
    }
    char header[HeaderSize];
    if (file.size() < HeaderSize || !ReadFully(file.fd(), header, HeaderSize) ||
        std::memcmp(header, Magic.data(), Magic.size()) != 0) {
        Forget(path, "has no whole header");
        return nullptr;
    }
    const auto width = static_cast<int>(GetBits(header + Magic.size(), 4));
    const auto height = static_cast<int>(GetBits(header + Magic.size() + 4, 4));
    // The rasteriser keeps the picture's shape: the short side rounds by a pixel at most, and that
    // pixel grows on the long side by their ratio.
    const int slackWidth = 1 + (askedHeight > 0 ? (askedWidth + askedHeight - 1) / askedHeight : 0);
    // Asked for 400x100, the width may be off by 1 + 4 = 5 and the height by 1 + 1 = 2, so 395 to
    // 405 by 98 to 102 passes. A zero side is never divided by. The check comes before the
    // allocation, so a damaged header cannot ask for a huge buffer.
    const int slackHeight = 1 + (askedWidth > 0 ? (askedHeight + askedWidth - 1) / askedWidth : 0);
    if (width < 1 || height < 1 || std::abs(width - askedWidth) > slackWidth ||
        std::abs(height - askedHeight) > slackHeight) {
        Forget(path, "holds a picture of " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> rgba(bytes);
    // The size must match exactly, so trailing bytes are refused as well as missing ones.
    if (file.size() != HeaderSize + bytes ||
        !ReadFully(file.fd(), reinterpret_cast<char*>(rgba.data()), bytes)) {
        Forget(path, "is not the size its header says");
        return nullptr;
    }
    if (Checksum(rgba) != GetBits(header + Magic.size() + 8, 8)) {
        Forget(path, "is damaged (its pixels do not match their checksum)");
        return nullptr;
    }
    // Its time is its last use, which decides what goes first when the folder is full.
    std::error_code error;
    // A failure here is ignored: the entry is only trimmed sooner.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), error);
    return std::make_shared<Picture>(width, height, std::move(rgba));
}

void PictureCache::Keep(std::uint64_t key, int askedWidth, int askedHeight, const Picture& picture) {
    // Reading the pixels brings them back if they were released.
    const std::size_t pixels = picture.pixels().size();
    if (pixels == 0 || HeaderSize + pixels > MaximumFileSize(FileKind::Picture)) {
        return;
    }
    const std::filesystem::path path = EntryPath(key, askedWidth, askedHeight);
    std::error_code error;
    // The error is not looked at here: without a folder the file below fails to open, and that is
    // handled.
    std::filesystem::create_directories(path.parent_path(), error);
    // Written beside and renamed into place, so a reader never sees half an entry. Not flushed to
    // the disk: a cache lost in a crash is only made again, and a damaged entry is found by its sum.
    const std::filesystem::path temporary = path.string() + ".tmp" + std::to_string(::getpid());
    {
        // The stream lives in its own block so that it is flushed and closed before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        char header[HeaderSize];
        std::memcpy(header, Magic.data(), Magic.size());
        PutBits(header + Magic.size(), static_cast<std::uint32_t>(picture.width()), 4);
        PutBits(header + Magic.size() + 4, static_cast<std::uint32_t>(picture.height()), 4);
        PutBits(header + Magic.size() + 8, Checksum(picture.pixels()), 8);
        out.write(header, HeaderSize);
        out.write(reinterpret_cast<const char*>(picture.pixels().data()),
                  static_cast<std::streamsize>(pixels));
        if (!out) {
            out.close();
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return;
    }
    Trim(Capacity);
}

void PictureCache::Trim(std::uintmax_t capacity) {
    struct Entry {
        std::filesystem::path path;
        std::uintmax_t size;
        std::filesystem::file_time_type used;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(Folder(), error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() != EntryExtension || !it->is_regular_file(error)) {
            continue;
        }
        const std::uintmax_t size = it->file_size(error);
        const auto used = it->last_write_time(error);
        if (!error) {
            entries.push_back({it->path(), size, used});
            total += size;
        }
    }
    if (total <= capacity) {
        return;
    }
    // Longest unused first. With entries of 90, 80 and 70 MB and room for 200, removing the oldest
    // leaves 150 if that is the 90, and the loop stops.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    for (const Entry& entry : entries) {
        if (total <= capacity) {
            break;
        }
        // Only a removal that happened lowers the total; otherwise the next oldest goes too.
        if (std::filesystem::remove(entry.path, error)) {
            total -= entry.size;
        }
    }
}

} // namespace platform
