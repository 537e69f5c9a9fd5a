#pragma once

#include <cstddef>

namespace platform {

/// Components come from slabs, one free list per 16-byte size class, so components of one class
/// lie side by side in memory and the per-frame passes over them stay in cache.
class ComponentAllocator {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* pointer, std::size_t size) noexcept;
};

} // namespace platform
