#pragma once

#include "platform/drawing/Picture.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

/// Rasterised vector pictures kept on disk between runs, in the cache folder ("pictures"), by the
/// content hash of their source and the pixel size they were asked for (the rasteriser may round
/// to a pixel more), so a second start draws without rasterising. Entries are raw pixels behind a
/// short header with their size and a checksum of the pixels: one that does not read back whole
/// and unchanged is deleted and reported as a miss, so it is made again. The folder is kept under
/// `Capacity` bytes by removing the entries used longest ago.
class PictureCache {
public:
    static constexpr std::uintmax_t Capacity = 200ull * 1024 * 1024;

    /// The key of a source: its bytes and the rasteriser's version, so a new rasteriser misses.
    static std::uint64_t Key(std::string_view source);
    /// The kept picture asked for at this size, or null.
    static std::shared_ptr<Picture> Find(std::uint64_t key, int askedWidth, int askedHeight);
    /// Keeps the picture made for this asked size; a failure to write only costs the next start a
    /// rasterisation.
    static void Keep(std::uint64_t key, int askedWidth, int askedHeight, const Picture& picture);
    /// Removes the entries used longest ago until the folder holds at most `capacity` bytes.
    static void Trim(std::uintmax_t capacity);
};

} // namespace platform
