#pragma once

#include "platform/drawing/Picture.h"
#include "platform/resources/DataAsset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// A picture to draw with. Raster pictures are drawn as decoded; a vector picture (SVG) is
/// rasterised at the size it is drawn, in steps of 32 pixels; the eight sizes used last are kept.
class Texture : public DataAsset {
public:
    Texture() = default;
    Texture(const Texture& other) = default;
    explicit Texture(std::shared_ptr<Picture> picture);

    /// A picture of the content folder named by content data, shared by every caller; null, with
    /// the reason logged once, when it cannot be read or decoded or leads out of the folder.
    static Texture* Load(const std::string& path);
    /// A picture file the caller has already found (the resource store, a test's own file).
    static Texture* LoadFile(const std::filesystem::path& file);

    /// Its natural size in pixels (an SVG's declared size).
    int width() const { return _picture ? _picture->width() : 0; }
    int height() const { return _picture ? _picture->height() : 0; }
    bool isVector() const { return _source != nullptr; }

    /// The pixels to draw at about this size on screen.
    std::shared_ptr<Picture> PictureFor(int drawnWidth, int drawnHeight) const;
    /// The natural-size pixels.
    const std::shared_ptr<Picture>& picture() const { return _picture; }

private:
    struct Sized {
        std::pair<int, int> size;
        std::shared_ptr<Picture> picture;
        std::uint64_t lastUse = 0;
    };
    struct VectorSource {
        std::string bytes;
        std::string name;
        std::vector<Sized> sizes;
        std::uint64_t uses = 0;
    };

    std::shared_ptr<Picture> _picture;
    std::shared_ptr<VectorSource> _source;
};

} // namespace platform
