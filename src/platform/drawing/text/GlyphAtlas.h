#pragma once

#include "platform/drawing/Picture.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform::text {

/// A glyph's coverage as the rasteriser draws it, rows from the top; size 0 when it has no pixels.
struct GlyphBitmap {
    glm::ivec2 size{0};
    /// From the pen position to the bitmap's top left (x right, y up).
    glm::ivec2 bearing{0};
    std::vector<std::uint8_t> coverage;
};

/// Rasterises one glyph of a face of the chain; the caller holds the font chain's lock.
GlyphBitmap RasteriseGlyph(int face, std::uint32_t glyph, int pixelSize);

/// The glyphs text is drawn from: one picture (white, the coverage in alpha) into which every
/// glyph is rasterised once per face and size, so a frame's text goes as quads over one texture.
/// The picture starts small and doubles as glyphs fill it, up to `LargestSize` a side (most
/// scenes need a few dozen glyphs, and the picture is held twice: here and as a texture). When the
/// largest is full it starts again on a fresh small one. Either way its generation changes, and
/// what was drawn from the old picture keeps it.
class GlyphAtlas {
public:
    static constexpr int FirstSize = 256;
    static constexpr int LargestSize = 1024;

    struct Slot {
        /// The glyph's pixels in the picture, rows from the top.
        glm::ivec2 position{0};
        glm::ivec2 size{0};
        /// From the pen position to the bitmap's top left (x right, y up).
        glm::ivec2 bearing{0};
    };

    static GlyphAtlas& Get();

    /// The glyph's place, rasterised on first use; a glyph with no pixels (a space) has size 0.
    /// The caller holds the font chain's lock.
    Slot Find(int face, std::uint32_t glyph, int pixelSize);
    const std::shared_ptr<Picture>& picture() const { return _picture; }
    /// The picture's side in pixels.
    int size() const { return _size; }
    std::uint64_t generation() const { return _generation; }

    /// Starts again on an empty picture.
    void Reset();

private:
    GlyphAtlas();
    bool Place(glm::ivec2 size, glm::ivec2& at);
    /// Doubles the picture's side, the glyphs kept where they are; false at the largest.
    bool Grow();

    std::shared_ptr<Picture> _picture;
    int _size = FirstSize;
    std::uint64_t _generation = 0;
    std::unordered_map<std::uint64_t, Slot> _slots;
    glm::ivec2 _cursor{1, 1};
    int _shelfHeight = 0;
};

} // namespace platform::text
