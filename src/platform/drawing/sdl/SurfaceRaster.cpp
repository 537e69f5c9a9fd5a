/*
 * Draws textured triangles into an RGBA buffer, using integer edge functions for coverage and
 * double-precision planes for texels and colours. The entry point limits the box to the output,
 * turns vertices into fixed-point corners and passes each three to `Triangle`, which walks the
 * pixel centres and blends each texel through `Over`. Triangles land in index order, each over
 * those before it. Coordinates should pass `InRasterRange` first, as the drawing itself does not
 * check them.
 */
#include "platform/drawing/sdl/SurfaceRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace platform::sdl {
namespace {

// Vertices are snapped to a 1/64 pixel grid before they get here; the fixed point keeps that grid.
constexpr int SubPixels = 64;
// The centre of pixel x lies at x * 64 + 32.
constexpr std::int64_t HalfPixel = SubPixels / 2;
// Far enough off the screen for any mesh worth drawing, near enough for 64-bit edge products.
constexpr float LargestCoordinate = 65536.0f;

// Positions are in 1/64 pixels and `u`, `v` in texels, not in the 0 to 1 range of the vertices.
struct Corner {
    std::int64_t x = 0;
    std::int64_t y = 0;
    double u = 0.0;
    double v = 0.0;
    SDL_Color color{};
};

Corner CornerOf(const SDL_Vertex& vertex, const TexelView& texels) {
    return {std::llround(vertex.position.x * SubPixels), std::llround(vertex.position.y * SubPixels),
            static_cast<double>(vertex.tex_coord.x) * texels.width,
            static_cast<double>(vertex.tex_coord.y) * texels.height, vertex.color};
}

// Positive on the left of a to b as y runs down the screen, for the triangle's inside.
std::int64_t Edge(const Corner& a, const Corner& b, std::int64_t x, std::int64_t y) {
    // Twice the signed area of a, b and the point: from (0, 0) to (64, 0), a point at (0, 64)
    // gives 4096. Zero means exactly on the line.
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// Of two triangles sharing an edge, only the one that runs it down (or leftwards, when level)
// takes the pixels whose centres lie on it.
std::int64_t Bias(const Corner& a, const Corner& b) {
    const std::int64_t dx = b.x - a.x;
    const std::int64_t dy = b.y - a.y;
    // Edge values are whole numbers, so -1 turns only an exact zero negative. Once both triangles
    // are wound alike they run a shared edge in opposite directions, so one gets 0 and the other
    // -1.
    return dy > 0 || (dy == 0 && dx < 0) ? 0 : -1;
}

// The texel coordinate across the triangle as a plane over the pixel centres, evaluated afresh at
// each pixel (never stepped), so a pixel reads the same texel whatever part is drawn.
struct Plane {
    double perX = 0.0;
    double perY = 0.0;
    double at = 0.0;

    double operator()(int x, int y) const { return perX * x + (perY * y + at); }
};

Plane PlaneOf(const Corner& p0, const Corner& p1, const Corner& p2, double value0, double value1,
              double value2, double area) {
    // The weights' steps per pixel, from the edges' directions.
    const double s = static_cast<double>(SubPixels) / area;
    // With corners (0, 0), (640, 0), (0, 640) and values 0, 10, 0, the area is 409600 and this
    // gives 1 per pixel. The value at pixel 0 comes to 0.5, so pixel x reads texel x.
    const double perX = (-(p2.y - p1.y) * value0 - (p0.y - p2.y) * value1 - (p1.y - p0.y) * value2) * s;
    const double perY = ((p2.x - p1.x) * value0 + (p0.x - p2.x) * value1 + (p1.x - p0.x) * value2) * s;
    // Its value at the centre of pixel 0, 0.
    const double w0 =
        static_cast<double>((p2.x - p1.x) * (HalfPixel - p1.y) - (p2.y - p1.y) * (HalfPixel - p1.x));
    const double w1 =
        static_cast<double>((p0.x - p2.x) * (HalfPixel - p2.y) - (p0.y - p2.y) * (HalfPixel - p2.x));
    const double w2 =
        static_cast<double>((p1.x - p0.x) * (HalfPixel - p0.y) - (p1.y - p0.y) * (HalfPixel - p0.x));
    // Each weight belongs to the edge facing its corner and equals the area at that corner, so the
    // plane returns the corner's own value there. The area must not be zero.
    return {perX, perY, (w0 * value0 + w1 * value1 + w2 * value2) / area};
}

std::uint32_t Modulate(std::uint32_t texel, const SDL_Color& by) {
    const auto channel = [&](int shift, Uint8 factor) {
        // Rounds to the nearest: 200 by 128 gives 100, and a factor of 255 leaves the channel as
        // it was. The shift binds last, so it moves the finished channel.
        return (((texel >> shift) & 0xFFu) * factor + 127u) / 255u << shift;
    };
    // Red sits in the low byte, as it does when RGBA bytes are copied into an integer on a
    // little-endian machine.
    return channel(0, by.r) | channel(8, by.g) | channel(16, by.b) | channel(24, by.a);
}

void Over(std::uint8_t* to, std::uint32_t from) {
    const std::uint32_t sa = from >> 24;
    if (sa == 0) {
        return;
    }
    const std::uint32_t da = to[3];
    // An opaque source hides what is below, and a fully transparent pixel below has no colour to
    // mix in.
    if (sa == 255 || da == 0) {
        std::memcpy(to, &from, 4);
        return;
    }
    // Alphas are kept scaled by 255 to avoid rounding twice. Alpha 128 over 255 gives 32640 +
    // 32385 = 65025, and colour 200 over 100 then becomes 150. The largest sums fit in 32 bits.
    const std::uint32_t below = da * (255 - sa);
    const std::uint32_t outA = sa * 255 + below;
    for (int c = 0; c < 3; ++c) {
        const std::uint32_t source = (from >> (8 * c)) & 0xFFu;
        to[c] = static_cast<std::uint8_t>((source * sa * 255 + to[c] * below + outA / 2) / outA);
    }
    to[3] = static_cast<std::uint8_t>((outA + 127) / 255);
}

void Triangle(Corner p0, Corner p1, Corner p2, const TexelView& texels, const SDL_Rect& box,
              const RgbaView& out) {
    std::int64_t area = Edge(p0, p1, p2.x, p2.y);
    // Points on one line cover nothing, and the planes below divide by the area.
    if (area == 0) {
        return;
    }
    // Swapping two corners reverses the winding, so inside is positive for all three edges. Each
    // corner carries its own texel and colour, so the mapping is unchanged.
    if (area < 0) {
        std::swap(p1, p2);
        area = -area;
    }
    // Pixel centres inside the triangle's bounds and the box.
    const auto firstCentre = [](std::int64_t low) {
        // Rounds up by hand, as integer division truncates towards zero: a low edge at 32 still
        // includes pixel 0, one at 33 starts at pixel 1.
        const std::int64_t shifted = low - HalfPixel;
        return static_cast<int>(shifted >= 0 ? (shifted + SubPixels - 1) / SubPixels
                                             : -(-shifted / SubPixels));
    };
    const auto lastCentre = [](std::int64_t high) {
        // Rounds down likewise: a high edge at 32 ends at pixel 0, one at 0 ends at pixel -1.
        const std::int64_t shifted = high - HalfPixel;
        return static_cast<int>(shifted >= 0 ? shifted / SubPixels
                                             : -((-shifted + SubPixels - 1) / SubPixels));
    };
    const int left = std::max(firstCentre(std::min({p0.x, p1.x, p2.x})), box.x);
    const int right = std::min(lastCentre(std::max({p0.x, p1.x, p2.x})), box.x + box.w - 1);
    const int top = std::max(firstCentre(std::min({p0.y, p1.y, p2.y})), box.y);
    const int bottom = std::min(lastCentre(std::max({p0.y, p1.y, p2.y})), box.y + box.h - 1);
    if (left > right || top > bottom) {
        return;
    }
    // Numbered by the corner each edge faces, matching the weights and steps below.
    const std::int64_t bias0 = Bias(p1, p2);
    const std::int64_t bias1 = Bias(p2, p0);
    const std::int64_t bias2 = Bias(p0, p1);
    // One pixel to the right changes each edge by a whole step.
    const std::int64_t step0 = -(p2.y - p1.y) * SubPixels;
    const std::int64_t step1 = -(p0.y - p2.y) * SubPixels;
    const std::int64_t step2 = -(p1.y - p0.y) * SubPixels;
    const double size = static_cast<double>(area);
    const Plane u = PlaneOf(p0, p1, p2, p0.u, p1.u, p2.u, size);
    const Plane v = PlaneOf(p0, p1, p2, p0.v, p1.v, p2.v, size);
    const bool oneColor = std::memcmp(&p0.color, &p1.color, sizeof(SDL_Color)) == 0 &&
                          std::memcmp(&p0.color, &p2.color, sizeof(SDL_Color)) == 0;
    const bool white =
        oneColor && p0.color.r == 255 && p0.color.g == 255 && p0.color.b == 255 && p0.color.a == 255;
    Plane shades[4];
    if (!oneColor) {
        const Uint8 SDL_Color::*channels[4] = {&SDL_Color::r, &SDL_Color::g, &SDL_Color::b, &SDL_Color::a};
        for (int k = 0; k < 4; ++k) {
            shades[k] = PlaneOf(p0, p1, p2, p0.color.*channels[k], p1.color.*channels[k],
                                p2.color.*channels[k], size);
        }
    }
    const int lastColumn = texels.width - 1;
    const int lastRow = texels.height - 1;
    for (int y = top; y <= bottom; ++y) {
        const std::int64_t cy = static_cast<std::int64_t>(y) * SubPixels + HalfPixel;
        const std::int64_t cx = static_cast<std::int64_t>(left) * SubPixels + HalfPixel;
        // The bias is added once per row and carried along by the steps, which stay exact in
        // integers.
        std::int64_t w0 = Edge(p1, p2, cx, cy) + bias0;
        std::int64_t w1 = Edge(p2, p0, cx, cy) + bias1;
        std::int64_t w2 = Edge(p0, p1, cx, cy) + bias2;
        std::uint8_t* row = out.pixels + static_cast<std::ptrdiff_t>(y - box.y) * out.pitch;
        bool entered = false;
        for (int x = left; x <= right; ++x, w0 += step0, w1 += step1, w2 += step2) {
            // The sign bit of the combined value is set when any of the three is negative, so one
            // test covers all edges.
            if ((w0 | w1 | w2) < 0) {
                // A triangle is convex, so a row that has left it cannot enter it again.
                if (entered) {
                    break;
                }
                continue;
            }
            entered = true;
            // A coordinate on the far border would read past the picture: 64.0 in a width of 64 is
            // held to column 63.
            const int tx = std::clamp(static_cast<int>(std::floor(u(x, y))), 0, lastColumn);
            const int ty = std::clamp(static_cast<int>(std::floor(v(x, y))), 0, lastRow);
            std::uint32_t texel = 0;
            std::memcpy(&texel, texels.pixels + static_cast<std::ptrdiff_t>(ty) * texels.pitch + tx * 4, 4);
            if (!white) {
                SDL_Color color = p0.color;
                if (!oneColor) {
                    const auto shade = [&](int k) {
                        // Rounding in the planes can carry a shade slightly outside 0 to 255,
                        // which would wrap in a byte.
                        return static_cast<Uint8>(std::clamp(std::lround(shades[k](x, y)), 0L, 255L));
                    };
                    color = {shade(0), shade(1), shade(2), shade(3)};
                }
                texel = Modulate(texel, color);
            }
            Over(row + static_cast<std::ptrdiff_t>(x - box.x) * 4, texel);
        }
    }
}

} // namespace

// Within this range corners stay within 2^22 units, their differences within 2^23 and an edge
// value within 2^47. A NaN fails the comparison and is refused; an empty list passes.
bool InRasterRange(std::span<const SDL_Vertex> vertices) {
    return std::all_of(vertices.begin(), vertices.end(), [](const SDL_Vertex& vertex) {
        return std::abs(vertex.position.x) <= LargestCoordinate &&
               std::abs(vertex.position.y) <= LargestCoordinate;
    });
}

void RasteriseSurface(std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                      const TexelView& texels, const SDL_Rect& box, const RgbaView& out) {
    if (texels.pixels == nullptr || texels.width <= 0 || texels.height <= 0 || out.pixels == nullptr) {
        return;
    }
    // The origin stays put, so the output's first pixel is still the box's top left corner.
    const SDL_Rect inside{box.x, box.y, std::min(box.w, out.width), std::min(box.h, out.height)};
    const auto corner = [&](int index) {
        // An index out of range uses vertex 0; the empty check below comes before any call.
        return CornerOf(vertices[index >= 0 && static_cast<std::size_t>(index) < vertices.size()
                                     ? static_cast<std::size_t>(index)
                                     : 0],
                        texels);
    };
    if (vertices.empty()) {
        return;
    }
    for (std::size_t i = 0; i + 3 <= indices.size(); i += 3) {
        Triangle(corner(indices[i]), corner(indices[i + 1]), corner(indices[i + 2]), texels, inside, out);
    }
}

} // namespace platform::sdl
