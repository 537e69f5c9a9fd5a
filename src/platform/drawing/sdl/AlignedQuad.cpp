#include "platform/drawing/sdl/AlignedQuad.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::sdl {
namespace {

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

int Round(float value) {
    return static_cast<int>(std::lround(value));
}

} // namespace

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
        if (c < 0 ||
            (vertexAt[static_cast<std::size_t>(c)] >= 0 &&
             vertexAt[static_cast<std::size_t>(c)] != used[k]) ||
            (cornersOf[k / 3] & (1 << c)) != 0) {
            return std::nullopt;
        }
        vertexAt[static_cast<std::size_t>(c)] = used[k];
        cornersOf[k / 3] |= 1 << c;
    }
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
    quad.target.x = Round(left);
    quad.target.y = Round(top);
    quad.target.w = Round(right) - quad.target.x;
    quad.target.h = Round(bottom) - quad.target.y;
    if (pictureSize.x <= 0 || pictureSize.y <= 0) {
        return quad;
    }
    // The picture must be upright too: u follows x alone and v follows y alone.
    if (uv(0).x != uv(2).x || uv(1).x != uv(3).x || uv(0).y != uv(1).y || uv(2).y != uv(3).y) {
        return std::nullopt;
    }
    const float width = static_cast<float>(pictureSize.x);
    const float height = static_cast<float>(pictureSize.y);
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

} // namespace platform::sdl
