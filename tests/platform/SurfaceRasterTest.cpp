// A mesh's surface rasterised into a piece of its own: each pixel once with its texel, the same
// pixels whatever part is drawn, and overlaps laid as blending them in turn would.
#include "platform/drawing/sdl/SurfaceRaster.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace platform::sdl;

namespace {

constexpr int TexelsWide = 8;
constexpr int TexelsHigh = 6;

// Every texel its own colour, at half strength, so a pixel drawn twice shows in its alpha.
std::vector<std::uint8_t> Texels(std::uint8_t alpha = 128) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < TexelsHigh; ++y) {
        for (int x = 0; x < TexelsWide; ++x) {
            pixels.insert(pixels.end(),
                          {static_cast<std::uint8_t>(20 + x * 25), static_cast<std::uint8_t>(30 + y * 30),
                           static_cast<std::uint8_t>(x * y * 5), alpha});
        }
    }
    return pixels;
}

TexelView ViewOf(const std::vector<std::uint8_t>& texels) {
    return {texels.data(), TexelsWide, TexelsHigh, TexelsWide * 4};
}

struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// A grid of `columns` by `rows` cells over the whole picture, `scale` pixels a texel from `at`;
// each row of corners pushed sideways by `sway(row)`, as a web swaying.
template <class Sway>
Mesh Grid(int columns, int rows, SDL_FPoint at, float scale, Sway sway,
          SDL_Color color = {255, 255, 255, 255}) {
    Mesh mesh;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(columns);
            const float v = static_cast<float>(r) / static_cast<float>(rows);
            const float x = at.x + u * TexelsWide * scale + sway(r);
            const float y = at.y + v * TexelsHigh * scale;
            mesh.vertices.push_back(
                {{std::round(x * 64.0f) / 64.0f, std::round(y * 64.0f) / 64.0f}, color, {u, v}});
            if (r > 0 && c > 0) {
                const int k = r * (columns + 1) + c;
                const int above = k - columns - 1;
                for (int corner : {above - 1, k - 1, k, k, above, above - 1}) {
                    mesh.indices.push_back(corner);
                }
            }
        }
    }
    return mesh;
}

std::array<std::uint8_t, 4> PixelAt(const std::vector<std::uint8_t>& out, int width, int x, int y) {
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {out[at], out[at + 1], out[at + 2], out[at + 3]};
}

std::vector<std::uint8_t> Rasterise(const Mesh& mesh, const std::vector<std::uint8_t>& texels,
                                    const SDL_Rect& box) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4, 0);
    RasteriseSurface(mesh.vertices, mesh.indices, ViewOf(texels), box, {out.data(), box.w, box.h, box.w * 4});
    return out;
}

TEST(SurfaceRasterTest, AGridDrawsEachPixelOnceWithItsTexel) {
    const auto texels = Texels();
    // Two pixels a texel, corners on whole pixels: each pixel shows the texel under its centre.
    const Mesh grid = Grid(4, 3, {2, 3}, 2.0f, [](int) { return 0.0f; });
    const SDL_Rect box{0, 0, 24, 20};
    const auto out = Rasterise(grid, texels, box);
    for (int y = 0; y < box.h; ++y) {
        for (int x = 0; x < box.w; ++x) {
            const bool inside = x >= 2 && x < 18 && y >= 3 && y < 15;
            const auto pixel = PixelAt(out, box.w, x, y);
            if (!inside) {
                EXPECT_EQ(pixel[3], 0) << x << "," << y;
                continue;
            }
            const auto texel = PixelAt(texels, TexelsWide, (x - 2) / 2, (y - 3) / 2);
            EXPECT_EQ(pixel, texel) << x << "," << y;
        }
    }

    // Swayed off the pixel grid, the cells still meet: along each row the drawn pixels run
    // without a gap, and none is drawn twice.
    const Mesh swayed =
        Grid(6, 5, {3.3f, 2.7f}, 2.5f, [](int row) { return 1.7f * std::sin(static_cast<float>(row)); });
    const auto bent = Rasterise(swayed, texels, box);
    for (int y = 0; y < box.h; ++y) {
        int first = -1;
        int last = -1;
        int drawn = 0;
        for (int x = 0; x < box.w; ++x) {
            const std::uint8_t alpha = PixelAt(bent, box.w, x, y)[3];
            ASSERT_TRUE(alpha == 0 || alpha == 128) << "drawn twice at " << x << "," << y;
            if (alpha != 0) {
                first = first < 0 ? x : first;
                last = x;
                ++drawn;
            }
        }
        EXPECT_EQ(drawn, first < 0 ? 0 : last - first + 1) << "a gap in row " << y;
    }
}

TEST(SurfaceRasterTest, APieceDrawnInPartsMatchesItDrawnWhole) {
    const auto texels = Texels(200);
    // Colours that vary across the web, and a second web over the first.
    Mesh mesh = Grid(5, 4, {1.4f, 0.6f}, 2.6f,
                     [](int row) { return 1.3f * std::cos(0.9f * static_cast<float>(row)); });
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        mesh.vertices[i].color = {static_cast<Uint8>(255 - i * 7), 255, static_cast<Uint8>(100 + i * 3),
                                  static_cast<Uint8>(150 + i * 2)};
    }
    const Mesh over = Grid(3, 3, {6.2f, 4.1f}, 1.7f, [](int row) { return 0.5f * static_cast<float>(row); },
                           {255, 180, 90, 160});
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), over.vertices.begin(), over.vertices.end());
    for (int index : over.indices) {
        mesh.indices.push_back(first + index);
    }
    const SDL_Rect whole{0, 0, 26, 20};
    const auto expected = Rasterise(mesh, texels, whole);
    for (const SDL_Rect part : {SDL_Rect{0, 0, 13, 7}, SDL_Rect{13, 0, 13, 7}, SDL_Rect{0, 7, 9, 13},
                                SDL_Rect{9, 7, 17, 13}, SDL_Rect{5, 5, 1, 1}}) {
        const auto drawn = Rasterise(mesh, texels, part);
        for (int y = 0; y < part.h; ++y) {
            for (int x = 0; x < part.w; ++x) {
                ASSERT_EQ(PixelAt(drawn, part.w, x, y), PixelAt(expected, whole.w, part.x + x, part.y + y))
                    << part.x + x << "," << part.y + y;
            }
        }
    }
}

// Straight alpha blending of one pixel over another, as the piece is copied.
std::array<double, 4> Blend(const std::array<double, 4>& over, const std::array<double, 4>& under) {
    const double a = over[3] / 255.0;
    return {over[0] * a + under[0] * (1 - a), over[1] * a + under[1] * (1 - a),
            over[2] * a + under[2] * (1 - a), over[3] + under[3] * (1 - a)};
}

TEST(SurfaceRasterTest, OverlapsShowAsBlendingEachTriangleInTurnAndColoursTint) {
    const std::vector<std::uint8_t> white(TexelsWide * TexelsHigh * 4, 255);
    // Two squares of two triangles each, tinted and half see-through, the second over the first.
    Mesh mesh;
    const auto square = [&](float left, float top, SDL_Color color) {
        const int first = static_cast<int>(mesh.vertices.size());
        for (const auto& [x, y] : {std::pair{left, top}, std::pair{left + 8, top},
                                   std::pair{left + 8, top + 8}, std::pair{left, top + 8}}) {
            mesh.vertices.push_back({{x, y}, color, {(x - left) / 8, (y - top) / 8}});
        }
        for (int corner : {0, 1, 2, 2, 3, 0}) {
            mesh.indices.push_back(first + corner);
        }
    };
    const SDL_Color red{255, 40, 0, 160};
    const SDL_Color blue{0, 90, 255, 100};
    square(0, 0, red);
    square(4, 4, blue);
    const SDL_Rect box{0, 0, 12, 12};
    const auto out = Rasterise(mesh, white, box);
    const std::array<double, 4> ground{30, 200, 60, 255};
    const auto asDouble = [](const auto& pixel) {
        return std::array<double, 4>{static_cast<double>(pixel[0]), static_cast<double>(pixel[1]),
                                     static_cast<double>(pixel[2]), static_cast<double>(pixel[3])};
    };
    const auto r = asDouble(std::array<Uint8, 4>{red.r, red.g, red.b, red.a});
    const auto b = asDouble(std::array<Uint8, 4>{blue.r, blue.g, blue.b, blue.a});
    struct Case {
        const char* name;
        int x;
        int y;
        std::array<double, 4> shown;
    };
    for (const Case& c :
         {Case{"red alone", 1, 1, Blend(r, ground)}, Case{"blue alone", 10, 10, Blend(b, ground)},
          Case{"blue over red", 6, 6, Blend(b, Blend(r, ground))}, Case{"neither", 10, 1, ground}}) {
        const auto shown = Blend(asDouble(PixelAt(out, box.w, c.x, c.y)), ground);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(shown[k], c.shown[k], 1.5) << c.name << ", channel " << k;
        }
    }
}

} // namespace
