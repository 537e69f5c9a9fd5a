/*
 * Stores decoded pixels on disk, one file per key and size, and reads them back. An entry is a
 * 16-byte header, made of the magic and both sides, followed by the raw RGBA bytes. Find accepts a
 * file only when its length and header agree with the request, and returns null otherwise. Keep
 * reports no failure to its caller, so a picture may simply not be there at the next Find.
 */
#include "platform/drawing/PictureCache.h"

#include "platform/files/Paths.h"
#include "platform/files/ReadableFile.h"

#include <SDL_image.h>
#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::array<char, 8> Magic{'G', 'F', 'P', 'I', 'X', 'E', 'L', '1'};
constexpr std::size_t HeaderSize = Magic.size() + 8;

// The size is part of the name, so one source rasterised at two sizes has two entries. Key 255 at
// 64x32 gives 00000000000000ff-64x32.rgba.
std::filesystem::path EntryPath(std::uint64_t key, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.rgba", static_cast<unsigned long long>(key), width,
                  height);
    return Paths::CachePath() / "pictures" / name;
}

// Writes the low byte first whatever the machine's byte order: 300 becomes 2c 01 00 00 in
// hexadecimal.
void PutSize(char* out, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<char>((bits >> (8 * i)) & 0xffu);
    }
}

int GetSize(const char* in) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Going through unsigned char prevents sign extension, which would fill the higher bits
        // with ones for bytes of 0x80 and above.
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    }
    return static_cast<int>(bits);
}

} // namespace

std::uint64_t PictureCache::Key(std::string_view source) {
    // FNV-1a: the sources are small and the key needs no strength, only spread.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    // The SDL_image version is part of the key, so pixels made by another version are not found
    // and get rasterised anew.
    const SDL_version* rasteriser = IMG_Linked_Version();
    for (const unsigned char part : {rasteriser->major, rasteriser->minor, rasteriser->patch}) {
        mix(part);
    }
    for (const char c : source) {
        mix(static_cast<unsigned char>(c));
    }
    return hash;
}

std::shared_ptr<Picture> PictureCache::Find(std::uint64_t key, int width, int height) {
    ReadableFile file = ReadableFile::Open(EntryPath(key, width, height), FileKind::Picture);
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (!file.isOpen() || file.size() != HeaderSize + pixels) {
        return nullptr;
    }
    const auto bytes = file.ReadAll();
    // The length is checked again on the bytes actually read, before the header is compared and
    // the pixels are copied.
    if (!bytes || bytes->size() != HeaderSize + pixels ||
        std::memcmp(bytes->data(), Magic.data(), Magic.size()) != 0 ||
        GetSize(bytes->data() + Magic.size()) != width ||
        GetSize(bytes->data() + Magic.size() + 4) != height) {
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(bytes->begin() + HeaderSize, bytes->end());
    return std::make_shared<Picture>(width, height, std::move(rgba));
}

void PictureCache::Keep(std::uint64_t key, const Picture& picture) {
    const std::size_t pixels = picture.pixels().size();
    if (pixels == 0 || HeaderSize + pixels > MaximumFileSize(FileKind::Picture)) {
        return;
    }
    const std::filesystem::path path = EntryPath(key, picture.width(), picture.height());
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    // Written beside and renamed into place, so a reader never sees half an entry. Not flushed to
    // the disk: a cache lost in a crash is only made again.
    const std::filesystem::path temporary = path.string() + ".tmp" + std::to_string(::getpid());
    {
        // The process id in the name keeps two processes from writing to the same temporary file.
        // The block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        char header[HeaderSize];
        std::memcpy(header, Magic.data(), Magic.size());
        PutSize(header + Magic.size(), picture.width());
        PutSize(header + Magic.size() + 4, picture.height());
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
    // A failed rename would otherwise leave the temporary file behind.
    if (error) {
        std::filesystem::remove(temporary, error);
    }
}

} // namespace platform
