/*
 * Cuts triangles too large for a given longest side into quarters until each fits. A first pass
 * only measures, so a batch without a large triangle is not copied. Otherwise the whole batch is
 * rewritten into `out` in its original order, three vertices per triangle and no indices.
 */
#include "platform/drawing/sdl/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl {
namespace {

// A wide line of big text on a short screen passes it through the texture's width.
constexpr float SoftwareAreaTimesSideLimit = 134217728.0f; // 2^27

float Area(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    return std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                    (c.position.x - a.position.x) * (b.position.y - a.position.y)) *
           0.5f;
}

SDL_Vertex Middle(const SDL_Vertex& a, const SDL_Vertex& b) {
    // Halves round up: 10 and 13 give 12.
    const auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

void Subdivide(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float largestArea,
               std::vector<SDL_Vertex>& out) {
    // Each cut quarters the area, so with a limit of 65536 an area of 300000 goes to 75000, then
    // 18750: two levels, 16 triangles.
    if (Area(a, b, c) <= largestArea) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = Middle(a, b);
    const SDL_Vertex bc = Middle(b, c);
    const SDL_Vertex ca = Middle(c, a);
    // Three corner triangles and the middle one, all wound like the original.
    Subdivide(a, ab, ca, largestArea, out);
    Subdivide(ab, b, bc, largestArea, out);
    Subdivide(ca, bc, c, largestArea, out);
    Subdivide(ab, bc, ca, largestArea, out);
}

} // namespace

bool SplitLargeTriangles(std::span<const SDL_Vertex> vertices, std::span<const int> indices, int longestSide,
                         std::vector<SDL_Vertex>& out) {
    if (vertices.empty()) {
        return false;
    }
    // A longest side of 2048 allows 65536 square pixels; the floor of 1 avoids dividing by zero.
    const float largestArea = SoftwareAreaTimesSideLimit / static_cast<float>(std::max(1, longestSide));
    const std::size_t count = indices.size() / 3 * 3;
    const auto vertex = [&](std::size_t i) -> const SDL_Vertex& {
        const int index = indices[i];
        // An index out of range falls back to vertex 0, which exists because empty input has
        // already returned.
        return vertices[index >= 0 && static_cast<std::size_t>(index) < vertices.size()
                            ? static_cast<std::size_t>(index)
                            : 0];
    };
    bool large = false;
    for (std::size_t i = 0; i < count && !large; i += 3) {
        large = Area(vertex(i), vertex(i + 1), vertex(i + 2)) > largestArea;
    }
    if (!large) {
        return false;
    }
    out.clear();
    for (std::size_t i = 0; i < count; i += 3) {
        Subdivide(vertex(i), vertex(i + 1), vertex(i + 2), largestArea, out);
    }
    return true;
}

} // namespace platform::sdl
