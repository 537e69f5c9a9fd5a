#pragma once

#include "platform/drawing/Picture.h"
#include "platform/resources/DataAsset.h"

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// A picture to draw with. Raster pictures are drawn as decoded. A vector picture (SVG) is read for
/// its declared size only, and rasterised once at each size it is drawn, in steps of 32 pixels and
/// at most `Picture::LargestVectorSide` a side; a rasterisation is kept on disk (`PictureCache`)
/// for the next start. Of the sizes made, the eight used last are kept (one only of a large
/// picture), and those no frame has drawn for a while are freed (`ReleaseUndrawn`), large ones
/// sooner; a size freed is read back from the disk when drawn again. A size's
/// pixels can be read again, so a backend may release them once it has its own copy.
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
    int width() const { return _size.x; }
    int height() const { return _size.y; }
    bool isVector() const { return _source != nullptr; }

    /// The pixels to draw at about this size on screen; null when a vector picture cannot be
    /// rasterised (logged once).
    std::shared_ptr<Picture> PictureFor(int drawnWidth, int drawnHeight) const;
    /// The decoded pixels of a raster picture; null for a vector one, which has only drawn sizes.
    const std::shared_ptr<Picture>& picture() const { return _picture; }

    /// Makes it a raster picture of these pixels, keeping the texture itself (what draws it).
    void SetPicture(std::shared_ptr<Picture> picture);

    /// How many drawn sizes of a vector picture are held now.
    std::size_t sizesKept() const { return _source != nullptr ? _source->sizes.size() : 0; }

    /// Called once a drawing pass: frees the rasterisations of vector pictures that no pass has
    /// asked for in the last `UndrawnPasses`, and those of `SoonFreedPixels` or more (a
    /// transition's cover, the scenery of a scene left) in the last `LargeUndrawnPasses`.
    static void ReleaseUndrawn();
    static constexpr std::uint64_t UndrawnPasses = 120;
    static constexpr std::uint64_t LargeUndrawnPasses = 8;
    static constexpr std::size_t SoonFreedPixels = std::size_t{64} * 1024;

private:
    struct Sized {
        std::pair<int, int> size;
        std::shared_ptr<Picture> picture;
        std::uint64_t lastUse = 0;
        std::uint64_t lastPass = 0;
    };
    struct VectorSource {
        std::string bytes;
        std::string name;
        std::uint64_t cacheKey = 0;
        std::vector<Sized> sizes;
        std::uint64_t uses = 0;
        /// In `Holding()`.
        bool holding = false;
    };

    /// Frees the sizes last drawn before `largeBefore` (large ones) or `smallBefore` (others).
    static void ReleaseSizesBefore(VectorSource& source, std::uint64_t largeBefore,
                                   std::uint64_t smallBefore);
    /// The sources holding a rasterised size: only these are looked at each pass.
    static std::vector<std::weak_ptr<VectorSource>>& Holding();
    /// From the picture cache, else rasterised (and kept there); null when it cannot be made.
    static std::shared_ptr<Picture> MakeSize(const VectorSource& source, std::pair<int, int> size);

    glm::ivec2 _size{0, 0};
    std::shared_ptr<Picture> _picture;
    std::shared_ptr<VectorSource> _source;
};

} // namespace platform
