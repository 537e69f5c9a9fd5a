// Quads are copied instead of rasterised in software: which triangles count as one, upright or
// turned, and that the copy shows the texels the triangles would, flipped, scaled and turned.
#include "platform/drawing/sdl/AlignedQuad.h"

#include "platform/drawing/sdl/OffscreenSurface.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;

namespace {

// Corners as a sprite gives them: bottom left, bottom right, top right, top left, in screen
// points (y up), the picture upright.
std::vector<ScreenVertex> Sprite(float left, float bottom, float right, float top, bool flipU = false) {
    const float u0 = flipU ? 1.0f : 0.0f;
    const float u1 = 1.0f - u0;
    // v is 1 at the bottom, as it runs down the picture while y runs up. The indices and the
    // turning below rely on this corner order.
    return {{{left, bottom}, {}, {u0, 1}},
            {{right, bottom}, {}, {u1, 1}},
            {{right, top}, {}, {u1, 0}},
            {{left, top}, {}, {u0, 0}}};
}

const std::vector<int> QuadIndices{0, 1, 2, 2, 3, 0};

// Turned counter-clockwise (y up) about the middle of the vertices.
std::vector<ScreenVertex> Turned(std::vector<ScreenVertex> vertices, float degrees) {
    // Corners 0 and 2 must be opposite for this to be the middle. The uvs are kept, so the picture
    // turns with its corners.
    const glm::vec2 middle = (vertices[0].position + vertices[2].position) * 0.5f;
    const float c = std::cos(glm::radians(degrees));
    const float s = std::sin(glm::radians(degrees));
    for (ScreenVertex& v : vertices) {
        const glm::vec2 d = v.position - middle;
        v.position = middle + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
    return vertices;
}

std::vector<SDL_Vertex> ToSdl(const std::vector<ScreenVertex>& vertices, float height) {
    std::vector<SDL_Vertex> out;
    for (const ScreenVertex& v : vertices) {
        // SDL counts y downwards, so it is taken from the height: with 100, a sprite from 10 to 30
        // spans 70 to 90. Colours are not carried over; each vertex is white.
        out.push_back({{v.position.x, height - v.position.y}, {255, 255, 255, 255}, {v.uv.x, v.uv.y}});
    }
    return out;
}

TEST(AlignedQuadTest, OnlyUprightRectanglesOfOneColourAreQuads) {
    struct Case {
        const char* name;
        std::vector<ScreenVertex> vertices;
        std::vector<int> indices;
        bool colourDiffers;
        bool found;
    };
    std::vector<ScreenVertex> rotated = Sprite(10, 10, 30, 30);
    rotated[1].position.y += 2.0f;
    const std::vector<ScreenVertex> corners = Sprite(10, 10, 30, 30);
    const std::vector<ScreenVertex> apart{corners[0], corners[1], corners[2],
                                          corners[2], corners[3], corners[0]};
    std::vector<ScreenVertex> apartUnlike = apart;
    // Vertices 2 and 3 are the same corner. Giving the second copy another u makes the two
    // triangles disagree about the picture there.
    apartUnlike[3].uv.x = 0.5f;
    std::vector<ScreenVertex> turnedPicture = Sprite(10, 10, 30, 30);
    // Along the bottom u now runs from 1 to 0 and along the top from 0 to 1, which no flip of a
    // whole picture can show.
    std::swap(turnedPicture[0].uv, turnedPicture[1].uv);
    const std::vector<Case> cases{
        {"a sprite", Sprite(10, 10, 30, 30), QuadIndices, false, true},
        {"wound the other way", Sprite(10, 10, 30, 30), {0, 3, 2, 2, 1, 0}, false, true},
        {"split on the other diagonal", Sprite(10, 10, 30, 30), {0, 1, 3, 1, 2, 3}, false, true},
        {"triangles listed apart", apart, {0, 1, 2, 3, 4, 5}, false, true},
        {"listed apart, one corner two ways", apartUnlike, {0, 1, 2, 3, 4, 5}, false, false},
        {"rotated", rotated, QuadIndices, false, false},
        {"two triangles on one side", Sprite(10, 10, 30, 30), {0, 1, 2, 0, 1, 3}, false, false},
        {"the picture turned", turnedPicture, QuadIndices, false, false},
        {"shaded corners", Sprite(10, 10, 30, 30), QuadIndices, true, false},
        {"an index out of range", Sprite(10, 10, 30, 30), {0, 1, 2, 2, 3, 9}, false, false},
    };
    for (const Case& c : cases) {
        std::vector<SDL_Vertex> sdl = ToSdl(c.vertices, 100.0f);
        if (c.colourDiffers) {
            // One corner without green is enough: a plain copy has a single tint for the whole
            // quad.
            sdl[2].color.g = 0;
        }
        const auto quad = sdl::FindAlignedQuad(sdl, c.vertices, c.indices, 0, {16, 8});
        EXPECT_EQ(quad.has_value(), c.found) << c.name;
        if (quad && c.found) {
            // The target's y is its upper edge, 100 - 30 = 70. The uvs span the whole picture, so
            // the source is its full 16 by 8.
            EXPECT_EQ(quad->target.x, 10) << c.name;
            EXPECT_EQ(quad->target.y, 70) << c.name;
            EXPECT_EQ(quad->target.w, 20) << c.name;
            EXPECT_EQ(quad->target.h, 20) << c.name;
            EXPECT_EQ(quad->source.w, 16) << c.name;
            EXPECT_EQ(quad->source.h, 8) << c.name;
        }
    }
}

TEST(AlignedQuadTest, TurnedRectanglesAreFoundWithTheirAngleAndFlip) {
    struct Case {
        const char* name;
        std::vector<ScreenVertex> vertices;
        bool found;
        double angle;
        SDL_RendererFlip flip;
    };
    std::vector<ScreenVertex> skewed = Turned(Sprite(10, 10, 30, 30), 30);
    // Shifting the top corners by 3 keeps opposite sides parallel but spoils the right angles, so
    // a turn alone can't produce the shape.
    skewed[2].position.x += 3.0f;
    skewed[3].position.x += 3.0f;
    // Angles change sign because y points down on SDL's side: 30 counter-clockwise comes out as
    // -30. Upside down is expected as a half turn, not as two flips.
    const std::vector<Case> cases{
        {"turned a little", Turned(Sprite(10, 10, 30, 30), 30), true, -30.0, SDL_FLIP_NONE},
        {"turned and mirrored", Turned(Sprite(10, 10, 30, 30, true), 30), true, -30.0, SDL_FLIP_HORIZONTAL},
        {"upside down", Turned(Sprite(10, 10, 30, 30), 180), true, 180.0, SDL_FLIP_NONE},
        {"skewed", skewed, false, 0.0, SDL_FLIP_NONE},
    };
    for (const Case& c : cases) {
        const std::vector<SDL_Vertex> sdl = ToSdl(c.vertices, 100.0f);
        const auto quad = sdl::FindTurnedQuad(sdl, c.vertices, QuadIndices, 0, {16, 8});
        ASSERT_EQ(quad.has_value(), c.found) << c.name;
        if (quad) {
            // The remainder compares angles around the circle, so -180 would pass for 180.
            EXPECT_NEAR(std::remainder(quad->angle - c.angle, 360.0), 0.0, 0.01) << c.name;
            EXPECT_EQ(quad->flip, c.flip) << c.name;
            // The target is the rectangle before turning, about the same middle: 20 across and 100
            // - 20 = 80 down.
            EXPECT_NEAR(quad->target.w, 20.0f, 0.01f) << c.name;
            EXPECT_NEAR(quad->target.x + quad->target.w / 2, 20.0f, 0.01f) << c.name;
            EXPECT_NEAR(quad->target.y + quad->target.h / 2, 80.0f, 0.01f) << c.name;
        }
    }
}

// Draws a two by two picture of four unlike colours, so that a wrong flip or turn shows in the
// pixels read back. Rows count from the bottom here: red and green are the lower row, blue and
// white the upper.
class AlignedQuadDrawingTest : public ::testing::Test {
protected:
    AlignedQuadDrawingTest() : surface(64, 64), picture(std::make_shared<Picture>(2, 2)) {
        picture->SetPixel(0, 0, Red);
        picture->SetPixel(1, 0, Green);
        picture->SetPixel(0, 1, Blue);
        picture->SetPixel(1, 1, White);
    }

    void Draw(const std::vector<ScreenVertex>& vertices) {
        RenderBackend& backend = surface.backend();
        backend.BeginFrame();
        // Each drawing starts from black, so what At finds comes from the last call alone.
        backend.Clear(Black, {0, 0, 64, 64});
        backend.DrawTriangles(picture, vertices, QuadIndices);
        backend.EndFrame();
    }
    Color At(int x, int y) const { return surface.ReadPixels()->GetPixel(x, y); }

    static constexpr Color Red{1, 0, 0, 1};
    static constexpr Color Green{0, 1, 0, 1};
    static constexpr Color Blue{0, 0, 1, 1};
    static constexpr Color White{1, 1, 1, 1};
    static constexpr Color Black{0, 0, 0, 1};

    sdl::OffscreenSurface surface;
    std::shared_ptr<Picture> picture;
};

TEST_F(AlignedQuadDrawingTest, ACopyShowsThePictureScaledAndFlippedAsDrawn) {
    ASSERT_TRUE(surface.ok());
    // Each texel covers 10 by 10 pixels. The points read, at 12 and 27, keep clear of the border
    // at 20, where neighbours could blend.
    Draw(Sprite(10, 10, 30, 30));
    EXPECT_EQ(At(12, 12), Red);
    EXPECT_EQ(At(27, 12), Green);
    EXPECT_EQ(At(12, 27), Blue);
    EXPECT_EQ(At(27, 27), White);
    EXPECT_EQ(At(31, 31), Black);

    Draw(Sprite(10, 10, 30, 30, true));
    EXPECT_EQ(At(12, 12), Green);
    EXPECT_EQ(At(27, 27), Blue);

    // Smaller again: the scaled copy made for the larger size serves, with nothing of it left over.
    Draw(Sprite(10, 10, 20, 20));
    // Texels are now 5 wide, so 12 and 17 fall in different ones, and 25 lies where the larger
    // drawing was.
    EXPECT_EQ(At(12, 12), Red);
    EXPECT_EQ(At(17, 17), White);
    EXPECT_EQ(At(25, 25), Black);

    // Turned a quarter: the picture's top left corner comes to the bottom left.
    Draw(Turned(Sprite(10, 10, 30, 30), 90));
    EXPECT_EQ(At(12, 12), Blue);
    EXPECT_EQ(At(27, 12), Red);
    EXPECT_EQ(At(27, 27), Green);
    EXPECT_EQ(At(12, 27), White);

    // Pixel for pixel, and tinted.
    std::vector<ScreenVertex> tinted = Sprite(40, 40, 42, 42);
    // Two by two pixels show two by two texels. All corners get the same half alpha, so red over
    // black reads about 0.5.
    for (ScreenVertex& v : tinted) {
        v.color = {1, 1, 1, 0.5f};
    }
    Draw(tinted);
    EXPECT_NEAR(At(40, 40).r, 0.5f, 0.01f);
    EXPECT_NEAR(At(41, 41).b, 0.5f, 0.01f);
    EXPECT_EQ(At(43, 43), Black);
}

} // namespace
