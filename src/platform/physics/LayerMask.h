#pragma once

namespace platform {

/// Object layers as bits of a mask. Layer 2 is "Ignore Raycast": ray queries leave it out unless
/// a mask names it.
struct LayerMask {
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = -1;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    static bool Contains(int mask, int layer) { return (mask & (1 << (layer & 31))) != 0; }
};

} // namespace platform
