#pragma once

#include <cstddef>
#include <new>

namespace platform {

/// Objects, components, their handles and their objects' component lists come from slabs, one
/// free list per 16-byte size class. What a scene makes together lies side by side, so the
/// per-frame passes stay in cache, and an unload puts blocks back on a list instead of handing
/// the general allocator hundreds of thousands of small pieces to merge.
class ObjectAllocator {
public:
    static constexpr std::size_t Alignment = 16;

    static void* Allocate(std::size_t size);
    static void Free(void* pointer, std::size_t size) noexcept;
};

/// The same slabs for standard containers and shared pointers.
template <class T> class PooledAllocator {
public:
    using value_type = T;
    static_assert(alignof(T) <= ObjectAllocator::Alignment, "slab blocks are 16-byte aligned");

    PooledAllocator() noexcept = default;
    template <class U> PooledAllocator(const PooledAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) { return static_cast<T*>(ObjectAllocator::Allocate(count * sizeof(T))); }
    void deallocate(T* pointer, std::size_t count) noexcept {
        ObjectAllocator::Free(pointer, count * sizeof(T));
    }

    template <class U> bool operator==(const PooledAllocator<U>&) const noexcept { return true; }
};

} // namespace platform
