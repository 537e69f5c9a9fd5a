/*
 * Records a frame as items over shared vertex and index arrays, then compares it with another
 * frame's list. Begin opens an item at the current ends of the arrays, the caller pushes into
 * them, and End fixes the counts and bounds. UnchangedPrefix and AddChanges both rest on Same, and
 * AddChanges reports the bounds that End worked out.
 */
#include "platform/drawing/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {
namespace {

// Two position, four colour and two uv floats leave no padding, whose stray bytes would make equal
// vertices compare as different.
static_assert(sizeof(ScreenVertex) == 8 * sizeof(float), "vertices are compared as bytes");

// How far ahead a list is searched for an item again after a difference: far enough to step over
// a few renderers shown or hidden, near enough to stay cheap when everything moved.
constexpr std::size_t Lookahead = 4;

constexpr float Everywhere = 1.0e30f;

} // namespace

void DrawList::Clear() {
    _items.clear();
    _vertices.clear();
    _indices.clear();
}

void DrawList::Begin(const std::shared_ptr<Picture>& picture, bool surface) {
    _items.push_back({picture,
                      picture != nullptr ? picture->revision() : 0,
                      _vertices.size(),
                      0,
                      _indices.size(),
                      0,
                      {},
                      surface});
}

// Needs a Begin before it, as it completes the last item. One without indices takes its vertices
// away with it, so the next item starts where this one did.
void DrawList::End() {
    Item& item = _items.back();
    item.vertexCount = _vertices.size() - item.firstVertex;
    item.indexCount = _indices.size() - item.firstIndex;
    if (item.indexCount == 0) {
        _vertices.resize(item.firstVertex);
        _items.pop_back();
        return;
    }
    glm::vec2 low(Everywhere);
    glm::vec2 high(-Everywhere);
    bool finite = true;
    for (std::size_t i = item.firstVertex; i < _vertices.size(); ++i) {
        const glm::vec2& at = _vertices[i].position;
        // Tracked apart from low and high because comparisons with NaN are false, so min and max
        // could silently miss such a vertex.
        finite = finite && std::isfinite(at.x) && std::isfinite(at.y);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    item.bounds = finite ? Rect{low.x, low.y, high.x - low.x, high.y - low.y}
                         : Rect{-Everywhere, -Everywhere, 2.0f * Everywhere, 2.0f * Everywhere};
}

// The counts are compared before the bytes, so memcmp reads no further than either item's own
// data. Equality is bitwise: 0.0 and -0.0 differ.
bool DrawList::Same(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j) {
    const Item& x = a._items[i];
    const Item& y = b._items[j];
    return x.picture == y.picture && x.revision == y.revision && x.surface == y.surface &&
           x.vertexCount == y.vertexCount && x.indexCount == y.indexCount &&
           std::memcmp(a.VerticesOf(x), b.VerticesOf(y), x.vertexCount * sizeof(ScreenVertex)) == 0 &&
           std::memcmp(a.IndicesOf(x), b.IndicesOf(y), x.indexCount * sizeof(int)) == 0;
}

std::size_t DrawList::UnchangedPrefix(const DrawList& before) const {
    const std::size_t count = std::min(size(), before.size());
    std::size_t unchanged = 0;
    while (unchanged < count && Same(*this, unchanged, before, unchanged)) {
        ++unchanged;
    }
    return unchanged;
}

void DrawList::AddChanges(const DrawList& before, std::vector<Rect>& changed) const {
    std::size_t i = 0;
    std::size_t j = 0;
    const std::size_t n = size();
    const std::size_t m = before.size();
    // Items are paired in order only, so what lies outside the unpaired ones is drawn alike.
    while (i < n && j < m) {
        if (Same(*this, i, before, j)) {
            ++i;
            ++j;
            continue;
        }
        std::size_t added = 0;
        std::size_t removed = 0;
        // Tries the nearest distance first. With A B C before and A X B C now, X meets B, and one
        // step ahead B matches, so only the bounds of X are added.
        for (std::size_t d = 1; d <= Lookahead && added == 0 && removed == 0; ++d) {
            if (i + d < n && Same(*this, i + d, before, j)) {
                added = d;
            } else if (j + d < m && Same(*this, i, before, j + d)) {
                removed = d;
            }
        }
        // No match within reach: the two items are taken as one that changed, so both its old and
        // its new place are reported.
        if (added == 0 && removed == 0) {
            added = 1;
            removed = 1;
        }
        for (std::size_t k = 0; k < added; ++k) {
            changed.push_back(_items[i + k].bounds);
        }
        for (std::size_t k = 0; k < removed; ++k) {
            changed.push_back(before._items[j + k].bounds);
        }
        i += added;
        j += removed;
    }
    // One list has run out, so whatever remains in the other has no partner.
    for (; i < n; ++i) {
        changed.push_back(_items[i].bounds);
    }
    for (; j < m; ++j) {
        changed.push_back(before._items[j].bounds);
    }
}

} // namespace platform
