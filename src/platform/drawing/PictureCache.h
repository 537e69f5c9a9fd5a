#pragma once

#include "platform/drawing/Picture.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform {

/// Rasterised vector pictures kept on disk between runs, in the cache folder ("pictures"), by the
/// content hash of their source and their pixel size, so a second start draws without
/// rasterising. Entries are raw pixels behind a short header; one that does not read back whole
/// is a miss, never an error, and is made again.
class PictureCache {
public:
    /// The key of a source: its bytes and the rasteriser's version, so a new rasteriser misses.
    static std::uint64_t Key(std::string_view source);
    /// The kept picture of this size, or null.
    static std::shared_ptr<Picture> Find(std::uint64_t key, int width, int height);
    /// Keeps the picture; a failure to write only costs the next start a rasterisation.
    static void Keep(std::uint64_t key, const Picture& picture);
};

} // namespace platform
