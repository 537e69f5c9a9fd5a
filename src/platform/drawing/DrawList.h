#pragma once

#include "platform/drawing/DrawBatch.h"
#include "platform/math/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

/// A frame's triangles in screen pixels, in drawing order, one item per renderer or graphic. Two
/// frames' lists are compared item by item, byte for byte, to find what changed between them and
/// where on the screen.
class DrawList {
public:
    struct Item {
        std::shared_ptr<Picture> picture;
        /// The picture's revision when drawn: pixels changed in place change the item too.
        std::uint64_t revision = 0;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        /// Covers every vertex (the whole plane when one is not finite).
        Rect bounds;
        /// One surface (`DrawBatch::surface`), drawn as a piece.
        bool surface = false;
    };

    void Clear();
    /// Starts an item over the picture (null: plain colour): the vertices and indices pushed
    /// until End are its own, the indices counted from its first vertex.
    void Begin(const std::shared_ptr<Picture>& picture, bool surface = false);
    std::vector<ScreenVertex>& vertices() { return _vertices; }
    std::vector<int>& indices() { return _indices; }
    /// An item without indices is dropped.
    void End();

    const std::vector<Item>& items() const { return _items; }
    std::size_t size() const { return _items.size(); }
    const ScreenVertex* VerticesOf(const Item& item) const { return _vertices.data() + item.firstVertex; }
    const int* IndicesOf(const Item& item) const { return _indices.data() + item.firstIndex; }

    static bool Same(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j);
    /// How many first items are the same in both.
    std::size_t UnchangedPrefix(const DrawList& before) const;
    /// Adds the bounds of what differs from `before`: the items of either that the other lacks
    /// (both when an item changed). Outside them the two lists draw the same items in the same
    /// order, so they draw the same pixels.
    void AddChanges(const DrawList& before, std::vector<Rect>& changed) const;

private:
    std::vector<Item> _items;
    std::vector<ScreenVertex> _vertices;
    std::vector<int> _indices;
};

} // namespace platform
