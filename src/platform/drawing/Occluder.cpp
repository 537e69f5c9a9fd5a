#include "platform/drawing/Occluder.h"

#include "platform/drawing/Picture.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform {

std::optional<Rect> OpaqueCover(const DrawList& list, const DrawList::Item& item) {
    if (item.picture == nullptr || !item.picture->isOpaque() || item.indexCount != 6 ||
        (item.vertexCount != 4 && item.vertexCount != 6)) {
        return std::nullopt;
    }
    const ScreenVertex* vertices = list.VerticesOf(item);
    const glm::vec2 first = vertices[0].position;
    glm::vec2 low = first;
    glm::vec2 high = first;
    for (std::size_t i = 0; i < item.vertexCount; ++i) {
        if (vertices[i].color.a < 1.0f) {
            return std::nullopt;
        }
        low = glm::min(low, vertices[i].position);
        high = glm::max(high, vertices[i].position);
    }
    // Upright: every corner on the box's edges both ways. Two triangles over the box's four
    // corners cover it whichever diagonal they share, unless one is repeated.
    int corners = 0;
    for (std::size_t i = 0; i < item.vertexCount; ++i) {
        const glm::vec2 p = vertices[i].position;
        const bool onX = p.x == low.x || p.x == high.x;
        const bool onY = p.y == low.y || p.y == high.y;
        if (!onX || !onY) {
            return std::nullopt;
        }
        corners |= 1 << ((p.x == low.x ? 0 : 1) + (p.y == low.y ? 0 : 2));
    }
    const int* indices = list.IndicesOf(item);
    const auto cornerOf = [&](int index) {
        const glm::vec2 p = vertices[index].position;
        return (p.x == low.x ? 0 : 1) + (p.y == low.y ? 0 : 2);
    };
    int first3 = 0;
    int second3 = 0;
    for (int k = 0; k < 3; ++k) {
        first3 |= 1 << cornerOf(indices[k]);
        second3 |= 1 << cornerOf(indices[k + 3]);
    }
    if (corners != 15 || (first3 | second3) != 15 || std::popcount(static_cast<unsigned>(first3)) != 3 ||
        std::popcount(static_cast<unsigned>(second3)) != 3) {
        return std::nullopt;
    }
    // A pixel in from each edge: the backends round the edges each their own way.
    const float left = std::ceil(low.x) + 1.0f;
    const float bottom = std::ceil(low.y) + 1.0f;
    const float right = std::floor(high.x) - 1.0f;
    const float top = std::floor(high.y) - 1.0f;
    if (right <= left || top <= bottom) {
        return std::nullopt;
    }
    return Rect{left, bottom, right - left, top - bottom};
}

} // namespace platform
