#pragma once

#include "platform/math/Color.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Decoded pixels: 8-bit red, green, blue and alpha, rows from the top. Each picture has an id of
/// its own, so drawing backends can keep one texture per picture.
class Picture {
public:
    Picture(int width, int height);
    Picture(int width, int height, std::vector<std::uint8_t> rgba);

    /// No vector picture is rasterised larger than this a side: one that asks for more is made at
    /// most this large, in its proportions, with an error logged.
    static constexpr int LargestVectorSide = 4096;

    /// PNG, JPEG or SVG bytes; an SVG is rasterised at its declared size unless a size is given.
    /// Null, with the reason logged, when the bytes are not a picture.
    static std::shared_ptr<Picture> Decode(std::string_view bytes, std::string_view nameForLog, int width = 0,
                                           int height = 0);
    static std::shared_ptr<Picture> Load(const std::filesystem::path& path);
    /// How many SVG documents this process has rasterised, so a start can show it made none.
    static std::uint64_t vectorRasterisations();

    int width() const { return _width; }
    int height() const { return _height; }
    std::uint64_t id() const { return _id; }
    /// Changes each time MarkChanged is called, so textures made of the pixels are made again.
    std::uint64_t revision() const { return _revision; }
    /// Every pixel's alpha is 255 (a video's pictures, say): a backend may copy it without blending.
    bool isOpaque() const { return _opaque; }
    void SetOpaque(bool opaque) { _opaque = opaque; }
    /// Says the pixels were changed in place after the picture was first drawn; such pixels can no
    /// longer be read again, so they are kept from then on.
    void MarkChanged();
    /// Read again first when they were released. Pixels taken for writing are kept from then on.
    const std::vector<std::uint8_t>& pixels() const;
    std::vector<std::uint8_t>& pixels();

    /// How to make the same pixels again (a rasterisation kept on disk), so a drawing backend that
    /// holds its own copy can let ours go.
    void SetReread(std::function<std::vector<std::uint8_t>()> reread) { _reread = std::move(reread); }
    /// Frees the pixels when they can be read again; true when they went.
    bool ReleasePixels();
    bool pixelsReleased() const { return _released; }

    /// Pixel coordinates with the origin at the bottom left, as screen points are.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& color);

    /// Empty, with the reason logged, when encoding fails.
    std::optional<std::string> EncodePng() const;
    std::optional<std::string> EncodeJpeg(int quality = 90) const;
    /// Written whole; PNG or JPEG by the file's extension.
    bool Save(const std::filesystem::path& path) const;

private:
    void Restore() const;

    int _width;
    int _height;
    std::uint64_t _id;
    std::uint64_t _revision = 0;
    // A released picture's pixels come back on first use.
    mutable std::vector<std::uint8_t> _pixels;
    mutable bool _released = false;
    bool _opaque = false;
    std::function<std::vector<std::uint8_t>()> _reread;
};

} // namespace platform
