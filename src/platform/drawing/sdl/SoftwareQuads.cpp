/*
 * Recognises two indexed triangles that together form an upright, single-coloured rectangle, and
 * describes them as a target, a source, a flip and a colour. The tests run in stages: indices,
 * colour and bounding box, corners of each triangle, texture mapping, then rounding to pixels. Any
 * stage can refuse. The result is written in the last stages, before their own tests end, so its
 * contents count only when the answer is true.
 */
#include "platform/drawing/sdl/SoftwareQuads.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace platform::sdl {
namespace {

// One tolerance serves both positions in pixels and texture coordinates, so corners that differ by
// float rounding still meet.
constexpr float Near = 1.0f / 256.0f;

bool Same(float a, float b) {
    return std::abs(a - b) <= Near;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A texel edge: u times the side, when it falls on a whole texel.
bool WholeTexel(float uv, int side, int& texel) {
    // With a side of 64, 0.25 lands on 16 and passes; 0.26 gives 16.64, which rounds to 17, is
    // 0.36 off and fails.
    const float at = uv * static_cast<float>(side);
    texel = static_cast<int>(std::lround(at));
    return std::abs(at - static_cast<float>(texel)) <= 0.01f;
}

} // namespace

bool FindQuad(std::span<const SDL_Vertex> vertices, std::span<const SDL_FPoint> uvs,
              std::span<const int> indices, std::size_t first, SDL_Point pictureSize, SoftwareQuad& quad) {
    if (first + 6 > indices.size()) {
        return false;
    }
    std::array<const SDL_Vertex*, 6> corner{};
    std::array<SDL_FPoint, 6> uv{};
    for (std::size_t i = 0; i < 6; ++i) {
        const int index = indices[first + i];
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return false;
        }
        corner[i] = &vertices[static_cast<std::size_t>(index)];
        // The vertex's index is used here without a check of its own, so `uvs` must be at least as
        // long as `vertices`.
        uv[i] = uvs[static_cast<std::size_t>(index)];
    }
    const SDL_Vertex& a = *corner[0];
    float left = a.position.x;
    float right = a.position.x;
    float top = a.position.y;
    float bottom = a.position.y;
    for (const SDL_Vertex* v : corner) {
        if (!SameColor(v->color, a.color)) {
            return false;
        }
        left = std::min(left, v->position.x);
        right = std::max(right, v->position.x);
        top = std::min(top, v->position.y);
        bottom = std::max(bottom, v->position.y);
    }
    // A box at least a pixel each way also keeps opposite sides far beyond the tolerance, so no
    // point can match both.
    if (right - left < 1.0f || bottom - top < 1.0f) {
        return false;
    }
    // Slots: 0 top left, 1 top right, 2 bottom left, 3 bottom right. Every point on a corner of
    // the box, a corner met twice with the same texture coordinate.
    std::array<bool, 4> seen{};
    std::array<SDL_FPoint, 4> uvAt{};
    std::array<unsigned, 2> missing{};
    for (std::size_t triangle = 0; triangle < 2; ++triangle) {
        unsigned used = 0;
        for (std::size_t i = triangle * 3; i < triangle * 3 + 3; ++i) {
            const SDL_Vertex& v = *corner[i];
            const bool atLeft = Same(v.position.x, left);
            const bool atTop = Same(v.position.y, top);
            if ((!atLeft && !Same(v.position.x, right)) || (!atTop && !Same(v.position.y, bottom))) {
                return false;
            }
            // Bit 0 means right and bit 1 means bottom, so the bottom right corner is 1 + 2 = 3.
            const unsigned slot = (atLeft ? 0u : 1u) + (atTop ? 0u : 2u);
            // A triangle with two points on one corner has no area. Refusing it leaves exactly one
            // slot unused below.
            if ((used & (1u << slot)) != 0) {
                return false;
            }
            used |= 1u << slot;
            if (seen[slot] && (!Same(uvAt[slot].x, uv[i].x) || !Same(uvAt[slot].y, uv[i].y))) {
                return false;
            }
            seen[slot] = true;
            uvAt[slot] = uv[i];
        }
        // Corners 0, 1 and 2 make `used` 7; the one clear bit of the four is bit 3, so slot 3 is
        // missing.
        missing[triangle] = static_cast<unsigned>(std::countr_zero(~used & 15u));
    }
    // The two triangles cover the box when the corners they leave out face each other.
    if ((missing[0] ^ missing[1]) != 3u) {
        return false;
    }
    quad.flip = SDL_FLIP_NONE;
    quad.source = {};
    if (pictureSize.x > 0 && pictureSize.y > 0) {
        // Slots: 0 top left, 1 top right, 2 bottom left, 3 bottom right. The texture coordinates
        // must follow x alone and y alone: no rotation, no shear.
        if (!Same(uvAt[0].x, uvAt[2].x) || !Same(uvAt[1].x, uvAt[3].x) || !Same(uvAt[0].y, uvAt[1].y) ||
            !Same(uvAt[2].y, uvAt[3].y)) {
            return false;
        }
        int x0 = 0;
        int x1 = 0;
        int y0 = 0;
        int y1 = 0;
        // Taking the smaller and larger coordinate gives a positive source size whichever way the
        // picture runs; the flip below keeps the direction.
        if (!WholeTexel(std::min(uvAt[0].x, uvAt[1].x), pictureSize.x, x0) ||
            !WholeTexel(std::max(uvAt[0].x, uvAt[1].x), pictureSize.x, x1) ||
            !WholeTexel(std::min(uvAt[0].y, uvAt[2].y), pictureSize.y, y0) ||
            !WholeTexel(std::max(uvAt[0].y, uvAt[2].y), pictureSize.y, y1) || x0 < 0 || y0 < 0 ||
            x1 > pictureSize.x || y1 > pictureSize.y || x1 <= x0 || y1 <= y0) {
            return false;
        }
        quad.source = {x0, y0, x1 - x0, y1 - y0};
        quad.flip = static_cast<SDL_RendererFlip>((uvAt[0].x > uvAt[1].x ? SDL_FLIP_HORIZONTAL : 0) |
                                                  (uvAt[0].y > uvAt[2].y ? SDL_FLIP_VERTICAL : 0));
    }
    quad.target = {static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), 0, 0};
    // The size comes from the rounded edges, so rectangles sharing an edge neither gap nor
    // overlap: 0.4 to 10.6 becomes 0 to 11, 11 wide, though the length itself would round to 10.
    quad.target.w = static_cast<int>(std::lround(right)) - quad.target.x;
    quad.target.h = static_cast<int>(std::lround(bottom)) - quad.target.y;
    quad.color = a.color;
    return quad.target.w > 0 && quad.target.h > 0;
}

} // namespace platform::sdl
