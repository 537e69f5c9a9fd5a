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
/// When the picture is full it starts again on a fresh one (its generation changes), and what
/// was drawn from the old one keeps it.
class GlyphAtlas {
public:
    static constexpr int Size = 1024;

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
    std::uint64_t generation() const { return _generation; }

    /// Starts again on an empty picture.
    void Reset();

private:
    GlyphAtlas();
    bool Place(glm::ivec2 size, glm::ivec2& at);

    std::shared_ptr<Picture> _picture;
    std::uint64_t _generation = 0;
    std::unordered_map<std::uint64_t, Slot> _slots;
    glm::ivec2 _cursor{1, 1};
    int _shelfHeight = 0;
};

} // namespace platform::text
