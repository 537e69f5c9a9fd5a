/*
 * Recognises six indices that draw a plain rectangle and describes it as a source rectangle, a
 * target rectangle, a flip and, for a turned one, an angle. Positions and colours come from one
 * array and texture coordinates from another, both read with the same index. One search accepts
 * upright rectangles by matching exact corner positions, the other walks around the four vertices
 * and measures the edges. Whatever does not fit gives an empty result, and nothing is kept between
 * calls.
 */
#include "platform/drawing/sdl/AlignedQuad.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::sdl {
namespace {

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Compares what two vertices at one corner would draw. Both indices must have been range-checked
// before.
bool Alike(std::span<const SDL_Vertex> positions, std::span<const ScreenVertex> vertices, int a, int b) {
    const auto ia = static_cast<std::size_t>(a);
    const auto ib = static_cast<std::size_t>(b);
    return SameColor(positions[ia].color, positions[ib].color) && vertices[ia].uv == vertices[ib].uv;
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(float value) {
    return static_cast<int>(std::lround(value));
}

/// The six indices from `first` as four vertices around a quad, when they make two triangles
/// sharing one diagonal, all of one colour.
std::optional<std::array<int, 4>> QuadAround(std::span<const SDL_Vertex> positions,
                                             std::span<const int> indices, std::size_t first) {
    if (first + 6 > indices.size()) {
        return std::nullopt;
    }
    std::array<int, 6> used{};
    for (std::size_t k = 0; k < 6; ++k) {
        used[k] = indices[first + k];
        if (used[k] < 0 || static_cast<std::size_t>(used[k]) >= positions.size()) {
            return std::nullopt;
        }
    }
    // Sharing is judged by index, not by position, so triangles listed with separate vertices for
    // the same corner are turned down. For 0, 1, 2 and 0, 2, 3 the diagonal is 0 and 2, the single
    // ones are 1 and 3, and the result is 0, 1, 2, 3.
    const auto inSecond = [&](int index) { return index == used[3] || index == used[4] || index == used[5]; };
    const auto inFirst = [&](int index) { return index == used[0] || index == used[1] || index == used[2]; };
    std::array<int, 2> diagonal{};
    int sharedCount = 0;
    int onlyFirst = -1;
    int onlySecond = -1;
    for (std::size_t k = 0; k < 3; ++k) {
        if (!inSecond(used[k])) {
            onlyFirst = used[k];
        } else if (sharedCount < 2) {
            diagonal[static_cast<std::size_t>(sharedCount++)] = used[k];
        } else {
            // Three shared indices mean that the first triangle has no vertex of its own.
            return std::nullopt;
        }
        if (!inFirst(used[k + 3])) {
            onlySecond = used[k + 3];
        }
    }
    if (sharedCount != 2 || onlyFirst < 0 || onlySecond < 0 || diagonal[0] == diagonal[1] ||
        used[0] == used[1] || used[1] == used[2] || used[0] == used[2]) {
        return std::nullopt;
    }
    // Alternating diagonal ends with the single vertices puts neighbours of the quad next to each
    // other, and opposite corners two places apart.
    const std::array<int, 4> around{diagonal[0], onlyFirst, diagonal[1], onlySecond};
    const SDL_Color& color = positions[static_cast<std::size_t>(around[0])].color;
    for (const int index : around) {
        if (!SameColor(positions[static_cast<std::size_t>(index)].color, color)) {
            return std::nullopt;
        }
    }
    return around;
}

/// The texels between two texture coordinates on each axis, upright; empty when they make none.
SDL_Rect SourceOf(glm::vec2 a, glm::vec2 b, glm::ivec2 pictureSize) {
    // Both edges are rounded and then subtracted. In a picture 64 wide, u from 0.25 to 0.5 gives
    // texels 16 to 32, a width of 16. Coordinates outside the picture are clamped, and a range
    // lying wholly outside comes out with no size.
    const glm::vec2 size(pictureSize);
    const int left = std::clamp(Round(std::min(a.x, b.x) * size.x), 0, pictureSize.x);
    const int top = std::clamp(Round(std::min(a.y, b.y) * size.y), 0, pictureSize.y);
    return {left, top, std::clamp(Round(std::max(a.x, b.x) * size.x), 0, pictureSize.x) - left,
            std::clamp(Round(std::max(a.y, b.y) * size.y), 0, pictureSize.y) - top};
}

} // namespace

// Takes the bounds of the six vertices, checks that each vertex is exactly on a corner of them,
// and then reads colour and texture coordinates by corner. A picture size of zero is allowed and
// means a rectangle filled with colour alone.
std::optional<AlignedQuad> FindAlignedQuad(std::span<const SDL_Vertex> positions,
                                           std::span<const ScreenVertex> vertices,
                                           std::span<const int> indices, std::size_t first,
                                           glm::ivec2 pictureSize) {
    if (first + 6 > indices.size() || positions.size() != vertices.size()) {
        return std::nullopt;
    }
    std::array<int, 6> used{};
    for (std::size_t k = 0; k < 6; ++k) {
        used[k] = indices[first + k];
        if (used[k] < 0 || static_cast<std::size_t>(used[k]) >= positions.size()) {
            return std::nullopt;
        }
    }
    const auto at = [&](int index) -> const SDL_Vertex& {
        return positions[static_cast<std::size_t>(index)];
    };
    float left = at(used[0]).position.x;
    float right = left;
    float top = at(used[0]).position.y;
    float bottom = top;
    for (const int index : used) {
        left = std::min(left, at(index).position.x);
        right = std::max(right, at(index).position.x);
        top = std::min(top, at(index).position.y);
        bottom = std::max(bottom, at(index).position.y);
    }
    // With no width or height, a vertex would belong to two corners at once.
    if (left == right || top == bottom) {
        return std::nullopt;
    }
    // Each vertex sits on a corner, named by two bits (right, bottom); the two triangles must have
    // three corners each and share only a diagonal, so together they cover all four once.
    const auto corner = [&](int index) {
        const SDL_FPoint& p = at(index).position;
        if ((p.x != left && p.x != right) || (p.y != top && p.y != bottom)) {
            return -1;
        }
        return (p.x == right ? 1 : 0) | (p.y == bottom ? 2 : 0);
    };
    std::array<int, 4> vertexAt{-1, -1, -1, -1};
    std::array<int, 2> cornersOf{0, 0};
    for (std::size_t k = 0; k < 6; ++k) {
        const int c = corner(used[k]);
        // A corner may come twice as two vertices (triangles listed apart), if they are alike.
        const int before = c < 0 ? -1 : vertexAt[static_cast<std::size_t>(c)];
        // The negative case is tested first, as the shift and the lookup need a valid corner. A
        // corner met twice within one triangle means the triangle has no area.
        if (c < 0 || (cornersOf[k / 3] & (1 << c)) != 0 ||
            (before >= 0 && before != used[k] && !Alike(positions, vertices, before, used[k]))) {
            return std::nullopt;
        }
        vertexAt[static_cast<std::size_t>(c)] = used[k];
        cornersOf[k / 3] |= 1 << c;
    }
    // Corners 0 and 3 give the mask 0x9, corners 1 and 2 give 0x6. Triangles 0, 1, 3 and 0, 3, 2
    // have masks 0xB and 0xD, which share 0x9 and together make 0xF. Masks 0x7 and 0xB also make
    // 0xF but share the top edge, 0x3, so those triangles overlap and are refused.
    const int shared = cornersOf[0] & cornersOf[1];
    if ((cornersOf[0] | cornersOf[1]) != 0xF || (shared != 0x9 && shared != 0x6)) {
        return std::nullopt;
    }
    const auto uv = [&](int c) {
        return vertices[static_cast<std::size_t>(vertexAt[static_cast<std::size_t>(c)])].uv;
    };
    const SDL_Color color = at(vertexAt[0]).color;
    for (int c = 1; c < 4; ++c) {
        if (!SameColor(at(vertexAt[static_cast<std::size_t>(c)]).color, color)) {
            return std::nullopt;
        }
    }
    AlignedQuad quad;
    quad.color = color;
    // Edges are rounded, not the size: 10.4 to 20.6 becomes 10 to 21, a width of 11. A neighbour
    // starting at 20.6 then starts at 21 too, with no gap or overlap between them.
    quad.target.x = Round(left);
    quad.target.y = Round(top);
    quad.target.w = Round(right) - quad.target.x;
    quad.target.h = Round(bottom) - quad.target.y;
    // Without a picture there are no texels to find, so source and flip keep their initial values.
    if (pictureSize.x <= 0 || pictureSize.y <= 0) {
        return quad;
    }
    // The picture must be upright too: u follows x alone and v follows y alone.
    if (uv(0).x != uv(2).x || uv(1).x != uv(3).x || uv(0).y != uv(1).y || uv(2).y != uv(3).y) {
        return std::nullopt;
    }
    const float width = static_cast<float>(pictureSize.x);
    const float height = static_cast<float>(pictureSize.y);
    // These belong to the left, right, top and bottom of the target and may run backwards. A left
    // of 32 and a right of 16 give texels 16 to 32 with a horizontal flip.
    const float u0 = uv(0).x * width;
    const float u1 = uv(1).x * width;
    const float v0 = uv(0).y * height;
    const float v1 = uv(2).y * height;
    const int sourceLeft = std::clamp(Round(std::min(u0, u1)), 0, pictureSize.x);
    const int sourceTop = std::clamp(Round(std::min(v0, v1)), 0, pictureSize.y);
    quad.source = {sourceLeft, sourceTop, std::clamp(Round(std::max(u0, u1)), 0, pictureSize.x) - sourceLeft,
                   std::clamp(Round(std::max(v0, v1)), 0, pictureSize.y) - sourceTop};
    if (quad.source.w <= 0 || quad.source.h <= 0) {
        return std::nullopt;
    }
    quad.flip = static_cast<SDL_RendererFlip>((u1 < u0 ? SDL_FLIP_HORIZONTAL : 0) |
                                              (v1 < v0 ? SDL_FLIP_VERTICAL : 0));
    return quad;
}

// Orders the corners by texture coordinates, then takes the angle and size from the screen edges
// that run along u and v. A picture is required, since without texture coordinates no corner could
// be told from another.
std::optional<TurnedQuad> FindTurnedQuad(std::span<const SDL_Vertex> positions,
                                         std::span<const ScreenVertex> vertices, std::span<const int> indices,
                                         std::size_t first, glm::ivec2 pictureSize) {
    if (positions.size() != vertices.size() || pictureSize.x <= 0 || pictureSize.y <= 0) {
        return std::nullopt;
    }
    const std::optional<std::array<int, 4>> around = QuadAround(positions, indices, first);
    if (!around) {
        return std::nullopt;
    }
    // The index wraps at four, so a + 1, a + 2 and a + 3 work from whichever corner is the start.
    const auto uv = [&](std::size_t k) { return vertices[static_cast<std::size_t>((*around)[k % 4])].uv; };
    const auto at = [&](std::size_t k) {
        const SDL_FPoint& p = positions[static_cast<std::size_t>((*around)[k % 4])].position;
        return glm::vec2(p.x, p.y);
    };
    // The picture's top left corner, and its neighbours along u and along v.
    std::size_t a = 0;
    for (std::size_t k = 1; k < 4; ++k) {
        if (uv(k).x <= uv(a).x && uv(k).y <= uv(a).y) {
            a = k;
        }
    }
    std::size_t alongU = a + 1;
    std::size_t alongV = a + 3;
    // The ring may run either way round. The neighbour along u has the same v as the start; if the
    // next one differs, the other neighbour must be it.
    if (uv(alongU).y != uv(a).y) {
        std::swap(alongU, alongV);
    }
    const glm::vec2 minUv = uv(a);
    const glm::vec2 maxUv = uv(a + 2);
    // Confirms the guesses above: the four coordinates must form an upright rectangle with some
    // area, otherwise the start corner or its neighbours mean nothing.
    if (uv(alongU).y != minUv.y || uv(alongU).x != maxUv.x || uv(alongV).x != minUv.x ||
        uv(alongV).y != maxUv.y || maxUv.x <= minUv.x || maxUv.y <= minUv.y) {
        return std::nullopt;
    }
    TurnedQuad quad;
    quad.color = positions[static_cast<std::size_t>((*around)[0])].color;
    quad.source = SourceOf(minUv, maxUv, pictureSize);
    if (quad.source.w <= 0 || quad.source.h <= 0) {
        return std::nullopt;
    }
    glm::vec2 origin = at(a);
    glm::vec2 edgeU = at(alongU) - origin;
    glm::vec2 edgeV = at(alongV) - origin;
    // Mirrored on the screen: the picture is flipped across before it is turned.
    if (edgeU.x * edgeV.y - edgeU.y * edgeV.x < 0.0f) {
        quad.flip = SDL_FLIP_HORIZONTAL;
        origin = at(alongU);
        edgeU = -edgeU;
        edgeV = at(a + 2) - origin;
    }
    const float width = glm::length(edgeU);
    const float height = glm::length(edgeV);
    const glm::vec2 middle = (at(a) + at(a + 2)) * 0.5f;
    // Edges may be off a right angle by a cosine of 0.001 at most, and the fourth corner may miss
    // its place by half a pixel. After a mirroring the origin has moved, so the corner opposite it
    // is the one along v.
    if (width < 1.0f || height < 1.0f || std::abs(glm::dot(edgeU, edgeV)) > 1e-3f * width * height ||
        glm::length(origin + edgeU + edgeV - (quad.flip == SDL_FLIP_NONE ? at(a + 2) : at(alongV))) > 0.5f) {
        return std::nullopt;
    }
    quad.angle = static_cast<double>(std::atan2(edgeU.y, edgeU.x)) * 180.0 / 3.14159265358979323846;
    // The target is the unturned rectangle around the same middle. Edges from (20, 0) to (20, 10)
    // along u and to (16, 0) along v give an angle of 90, a middle of (18, 5) and a target of 10
    // by 4 at (13, 3).
    quad.target = {middle.x - width * 0.5f, middle.y - height * 0.5f, width, height};
    return quad;
}

} // namespace platform::sdl
