// Big text on big screens: a label's picture drawn through the software renderer must come out as
// the picture, however large its triangles get.
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/drawing/text/TextLayout.h"
#include "platform/drawing/text/TextQuads.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace platform;
using namespace platform::text;

namespace {

struct Case {
    const char* name;
    const char* text;
    int pixelSize;
    // Screen pixels to one pixel of the text's picture.
    float scale;
    glm::ivec2 screen;
};

// The share of the quad's pixels whose coverage is found nowhere in the picture's texels around
// the one nearest their place (edges may round to a neighbour); `origin` is the quad's bottom left
// (both pictures are read from the bottom).
float Mismatch(const Picture& drawn, const Picture& text, glm::vec2 origin, float scale) {
    int wrong = 0;
    int total = 0;
    const int width = static_cast<int>(static_cast<float>(text.width()) * scale);
    const int height = static_cast<int>(static_cast<float>(text.height()) * scale);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool shown =
                drawn.GetPixel(static_cast<int>(origin.x) + x, static_cast<int>(origin.y) + y).r > 0.5f;
            // Takes the middle of the drawn pixel back to the picture: at a scale of 600/512, x =
            // 10 gives 10.5 / 1.17, about 8.96, so texel 8.
            const int sx = static_cast<int>((static_cast<float>(x) + 0.5f) / scale);
            const int sy = static_cast<int>((static_cast<float>(y) + 0.5f) / scale);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                for (int dx = -1; dx <= 1 && !found; ++dx) {
                    const int tx = std::clamp(sx + dx, 0, text.width() - 1);
                    const int ty = std::clamp(sy + dy, 0, text.height() - 1);
                    // Alpha in the picture is compared with red on the screen, which works because
                    // the text is drawn white over black.
                    found = (text.GetPixel(tx, ty).a > 0.5f) == shown;
                }
            }
            wrong += found ? 0 : 1;
            ++total;
        }
    }
    // With no pixels to compare the result is a full mismatch, so an empty picture cannot pass.
    return total > 0 ? static_cast<float>(wrong) / static_cast<float>(total) : 1.0f;
}

TEST(LargeTextDrawingTest, BigTextIsDrawnAsItsPicture) {
    const Case cases[] = {
        {"300 pixels at its size on a tall screen", "Gloomfen", 300, 1.0f, {2560, 1440}},
        {"the largest drawn size stretched to 600", "Gloomfen", 512, 600.0f / 512.0f, {3000, 1440}},
        {"a wide picture on a short screen", "Gloomfen Gloomfen Gloomfen", 200, 1.0f, {3400, 340}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = RenderPicture(LayoutText(c.text, c.pixelSize));
        ASSERT_NE(text, nullptr);
        sdl::OffscreenSurface surface(c.screen.x, c.screen.y);
        ASSERT_TRUE(surface.ok());
        RenderBackend& backend = surface.backend();
        const glm::vec2 size = glm::vec2(text->width(), text->height()) * c.scale;
        // The quad must fit on the screen, or pixels beyond its edge would be compared.
        ASSERT_LE(size.x, static_cast<float>(c.screen.x));
        ASSERT_LE(size.y, static_cast<float>(c.screen.y));
        const glm::vec2 topLeft = glm::floor((glm::vec2(c.screen) - size) * 0.5f);
        // Vertices and pixel reads count y from the bottom, so the distance from the top is turned
        // round.
        const float bottom = static_cast<float>(c.screen.y) - topLeft.y - size.y;
        const Color white = Color::white();
        // The texture's v runs down the picture while y runs up the screen, so the bottom corners
        // take v = 1.
        const ScreenVertex corners[] = {{{topLeft.x, bottom}, white, {0, 1}},
                                        {{topLeft.x + size.x, bottom}, white, {1, 1}},
                                        {{topLeft.x + size.x, bottom + size.y}, white, {1, 0}},
                                        {{topLeft.x, bottom + size.y}, white, {0, 0}}};
        // Two triangles sharing the diagonal from corner 0 to corner 2, each half the quad and so
        // as large as the text makes it.
        const int indices[] = {0, 1, 2, 0, 2, 3};
        backend.BeginFrame();
        backend.Clear({0, 0, 0, 1}, {0, 0, static_cast<float>(c.screen.x), static_cast<float>(c.screen.y)});
        backend.DrawTriangles(text, corners, indices);
        backend.EndFrame();
        const auto drawn = surface.ReadPixels();
        ASSERT_NE(drawn, nullptr);
        // Fewer than one pixel in 200 may differ.
        EXPECT_LT(Mismatch(*drawn, *text, {topLeft.x, bottom}, c.scale), 0.005f);
    }
}

// More big glyphs than one atlas picture holds: every letter still drawn, in its place.
TEST(LargeTextDrawingTest, BigGlyphsBeyondOneAtlasPictureAreAllDrawnInOrder) {
    const std::string text = "The quick brown fox jumps";
    // The same text at 40 pixels is the yardstick: it gives the glyphs expected and, scaled up,
    // their places.
    const TextLayout small = LayoutText(text, 40);
    for (const int pixelSize : {300, 512}) {
        SCOPED_TRACE(pixelSize);
        const TextLayout layout = LayoutText(text, pixelSize);
        ASSERT_EQ(layout.glyphs.size(), small.glyphs.size());
        const TextQuads quads = QuadsFor(layout);
        ASSERT_NE(quads.picture, nullptr);
        EXPECT_TRUE(IsCurrent(quads)) << "kept, not made again every frame";
        const auto picture = RenderPicture(layout);
        ASSERT_NE(picture, nullptr);
        for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
            const PositionedGlyph& glyph = layout.glyphs[i];
            EXPECT_EQ(glyph.glyph, small.glyphs[i].glyph);
            // At 300 pixels the small origins are multiplied by 7.5 and may be off by 30 pixels, a
            // tenth of the size.
            EXPECT_NEAR(glyph.origin.x, small.glyphs[i].origin.x * static_cast<float>(pixelSize) / 40.0f,
                        static_cast<float>(pixelSize) * 0.1f);
            // The cluster is the byte in the text the glyph came from; a space has no ink to look
            // for.
            if (text[glyph.cluster] == ' ') {
                continue;
            }
            // The middle of the glyph's advance holds some of its ink.
            const float end = i + 1 < layout.glyphs.size() ? layout.glyphs[i + 1].origin.x : layout.size.x;
            // For a glyph reaching from 100 to 200 these are columns 130 to 169, clear of ink that
            // leans over from its neighbours.
            const int from = static_cast<int>(glyph.origin.x + (end - glyph.origin.x) * 0.3f);
            const int to = static_cast<int>(glyph.origin.x + (end - glyph.origin.x) * 0.7f);
            int ink = 0;
            for (int x = from; x < to; ++x) {
                for (int y = 0; y < picture->height(); ++y) {
                    ink += picture->GetPixel(x, y).a > 0.5f ? 1 : 0;
                }
            }
            // More than 75 inked pixels are asked for at 300 and more than 128 at 512, so a
            // missing letter fails while a thin one passes.
            EXPECT_GT(ink, pixelSize / 4) << "the letter at byte " << glyph.cluster;
        }
    }
}

} // namespace
