// The glyph picture grows as it fills: glyphs placed before it grew keep their pixels and place.
#include "platform/drawing/text/GlyphAtlas.h"

#include "platform/drawing/text/FontChain.h"

#include <gtest/gtest.h>
#include <mutex>
#include <utility>

using namespace platform;
using namespace platform::text;

namespace {

// The glyph's coverage as it stands in the atlas picture matches a fresh rasterisation.
void ExpectHeld(const GlyphAtlas& atlas, const GlyphAtlas::Slot& slot, std::uint32_t glyph, int pixelSize) {
    const GlyphBitmap bitmap = RasteriseGlyph(0, glyph, pixelSize);
    ASSERT_EQ(bitmap.size, slot.size);
    const auto& pixels = std::as_const(*atlas.picture()).pixels();
    for (int y = 0; y < slot.size.y; ++y) {
        for (int x = 0; x < slot.size.x; ++x) {
            const std::size_t at =
                (static_cast<std::size_t>(slot.position.y + y) * static_cast<std::size_t>(atlas.size()) +
                 static_cast<std::size_t>(slot.position.x + x)) *
                    4 +
                3;
            ASSERT_EQ(pixels[at], bitmap.coverage[static_cast<std::size_t>(y * slot.size.x + x)])
                << "at " << x << "," << y;
        }
    }
}

TEST(GlyphAtlasTest, GrowsFromSmallAndKeepsWhatItHeld) {
    FontChain& chain = FontChain::Get();
    ASSERT_GT(chain.count(), 0);
    std::lock_guard lock(chain.mutex());
    GlyphAtlas& atlas = GlyphAtlas::Get();
    atlas.Reset();
    EXPECT_EQ(atlas.size(), GlyphAtlas::FirstSize);
    constexpr std::uint32_t First = 36;
    const GlyphAtlas::Slot first = atlas.Find(0, First, 40);
    ASSERT_GT(first.size.x, 0);
    // Glyph indices at sizes of their own fill the picture past its first size.
    const std::uint64_t generation = atlas.generation();
    for (int pixelSize = 41; atlas.size() == GlyphAtlas::FirstSize && pixelSize < 200; ++pixelSize) {
        for (std::uint32_t glyph = 36; glyph < 60; ++glyph) {
            atlas.Find(0, glyph, pixelSize);
        }
    }
    EXPECT_EQ(atlas.size(), GlyphAtlas::FirstSize * 2);
    EXPECT_NE(atlas.generation(), generation) << "quads made over the smaller picture are made again";
    const GlyphAtlas::Slot again = atlas.Find(0, First, 40);
    EXPECT_EQ(again.position, first.position);
    ExpectHeld(atlas, again, First, 40);
    atlas.Reset();
}

} // namespace
