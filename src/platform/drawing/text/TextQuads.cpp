/*
 * Turns a laid-out text into textured rectangles over the shared glyph atlas, or into a finished
 * picture. The quads path looks up the layout's glyphs under the font chain's lock and repeats the
 * pass if the atlas changed meanwhile; when that does not settle, the block is drawn into a
 * picture of its own. The picture path starts from the same quads and copies their coverage out of
 * the atlas. Quads from the atlas must be checked against its generation before they are drawn
 * again.
 */
#include "platform/drawing/text/TextQuads.h"

#include "platform/drawing/text/FontChain.h"
#include "platform/drawing/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform::text {

namespace {

// The layout's glyphs rasterised straight into a picture of its size; the caller holds the font
// chain's lock.
std::shared_ptr<Picture> DrawnWhole(const TextLayout& layout) {
    const int width = static_cast<int>(layout.size.x);
    const int height = static_cast<int>(layout.size.y);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto picture = std::make_shared<Picture>(width, height);
    auto& out = picture->pixels();
    for (std::size_t i = 0; i < out.size(); i += 4) {
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i), 3, std::uint8_t{255});
    }
    for (const PositionedGlyph& glyph : layout.glyphs) {
        const GlyphBitmap bitmap = RasteriseGlyph(glyph.face, glyph.glyph, glyph.pixelSize);
        // The same whole pixels as the atlas's quads.
        const int left = static_cast<int>(std::round(glyph.origin.x)) + bitmap.bearing.x;
        // The bearing counts upwards while rows count downwards: a pen at y 20 with a bearing of
        // 15 starts at row 5.
        const int top = static_cast<int>(std::round(glyph.origin.y)) - bitmap.bearing.y;
        for (int row = 0; row < bitmap.size.y; ++row) {
            const int y = top + row;
            // Ink may reach past the block, whose width comes from advances, so such pixels are
            // dropped.
            if (y < 0 || y >= height) {
                continue;
            }
            for (int column = 0; column < bitmap.size.x; ++column) {
                const int x = left + column;
                if (x < 0 || x >= width) {
                    continue;
                }
                std::uint8_t& alpha = out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)) *
                                              4 +
                                          3];
                // Boxes of neighbouring glyphs can overlap; the stronger coverage wins, so 60 over
                // 200 leaves 200.
                alpha = std::max(
                    alpha,
                    bitmap.coverage[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.size.x) +
                                    static_cast<std::size_t>(column)]);
            }
        }
    }
    return picture;
}

} // namespace

// The caller must not hold the font chain's lock, as it is taken here for the whole work, the
// fallback included.
TextQuads QuadsFor(const TextLayout& layout) {
    GlyphAtlas& atlas = GlyphAtlas::Get();
    std::lock_guard lock(FontChain::Get().mutex());
    TextQuads result;
    result.size = layout.size;
    // The atlas may grow (twice at most) or start again while the glyphs are looked up; a pass that
    // sees no change fits them.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::uint64_t generation = atlas.generation();
        result.quads.clear();
        result.quads.reserve(layout.glyphs.size());
        // Worked out anew in each pass, because growth changes the side: position 64 is 0.25 of
        // 256 but 0.125 of 512.
        const float texel = 1.0f / static_cast<float>(atlas.size());
        for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
            const PositionedGlyph& glyph = layout.glyphs[i];
            const GlyphAtlas::Slot slot = atlas.Find(glyph.face, glyph.glyph, glyph.pixelSize);
            if (slot.size.x == 0 || slot.size.y == 0) {
                // A glyph without pixels gets no quad, so quads and glyphs do not share indices;
                // the stored i links them.
                continue;
            }
            // Whole pixels, so the nearest-pixel sampling reads each texel once.
            const glm::vec2 topLeft{std::round(glyph.origin.x) + static_cast<float>(slot.bearing.x),
                                    std::round(glyph.origin.y) - static_cast<float>(slot.bearing.y)};
            result.quads.push_back({topLeft, glm::vec2(slot.size), glm::vec2(slot.position) * texel,
                                    glm::vec2(slot.position + slot.size) * texel, i});
        }
        // A glyph too big for the atlas comes back with size 0 but moves the generation, so it
        // leads to the fallback and is not silently lost.
        if (atlas.generation() == generation) {
            result.generation = generation;
            result.picture = atlas.picture();
            return result;
        }
    }
    // Even a fresh atlas picture cannot hold them all (big glyphs, many of them).
    result.quads.clear();
    result.picture = DrawnWhole(layout);
    result.ownPicture = true;
    if (result.picture != nullptr) {
        // The glyph index stays 0 here and stands for no particular glyph.
        result.quads.push_back({glm::vec2(0.0f), layout.size, glm::vec2(0.0f), glm::vec2(1.0f)});
    }
    return result;
}

// Growth makes quads stale even though the glyphs keep their pixels, as the coordinates are
// fractions of the old side.
bool IsCurrent(const TextQuads& quads) {
    return quads.ownPicture || quads.generation == GlyphAtlas::Get().generation();
}

std::shared_ptr<Picture> RenderPicture(const TextLayout& layout) {
    const int width = static_cast<int>(layout.size.x);
    const int height = static_cast<int>(layout.size.y);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const TextQuads quads = QuadsFor(layout);
    // The fallback picture already has the block's size and format, and null passes through;
    // neither needs the copy below.
    if (quads.picture == nullptr || quads.ownPicture) {
        return quads.picture;
    }
    auto picture = std::make_shared<Picture>(width, height);
    auto& out = picture->pixels();
    for (std::size_t i = 0; i < out.size(); i += 4) {
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(i), 3, std::uint8_t{255});
    }
    const auto& atlas = quads.picture->pixels();
    const int atlasWidth = quads.picture->width();
    for (const GlyphQuad& quad : quads.quads) {
        // Turns the fraction back into a texel: 37 / 256 times 256 is 37. Rounding keeps a value
        // just under it from falling to 36.
        const int sourceX = static_cast<int>(std::lround(quad.uvMin.x * static_cast<float>(atlasWidth)));
        const int sourceY =
            static_cast<int>(std::lround(quad.uvMin.y * static_cast<float>(quads.picture->height())));
        // Already whole numbers from QuadsFor, so the cast loses nothing, below zero too.
        const int left = static_cast<int>(quad.topLeft.x);
        const int top = static_cast<int>(quad.topLeft.y);
        for (int row = 0; row < static_cast<int>(quad.size.y); ++row) {
            const int y = top + row;
            if (y < 0 || y >= height) {
                continue;
            }
            for (int column = 0; column < static_cast<int>(quad.size.x); ++column) {
                const int x = left + column;
                if (x < 0 || x >= width) {
                    continue;
                }
                const std::uint8_t coverage =
                    atlas[(static_cast<std::size_t>(sourceY + row) * static_cast<std::size_t>(atlasWidth) +
                           static_cast<std::size_t>(sourceX + column)) *
                              4 +
                          3];
                std::uint8_t& alpha = out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)) *
                                              4 +
                                          3];
                alpha = std::max(alpha, coverage);
            }
        }
    }
    return picture;
}

} // namespace platform::text
