/*
 * Serves small blocks from 64 KiB slabs through one free list per size class, all under one mutex.
 * An empty list is refilled by cutting up a new slab, and freed blocks go back to the front of
 * their list. Slabs are kept until the process ends. Sizes of 0 or above 1024 go to the global
 * operator new.
 */
#include "platform/object/ComponentAllocator.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace platform {
namespace {

constexpr std::size_t Granule = 16;
constexpr std::size_t LargestPooled = 1024;
constexpr std::size_t SlabBytes = std::size_t{64} * 1024;
constexpr std::size_t ClassCount = LargestPooled / Granule;

// The link lives inside the free block itself, so it costs no extra memory.
struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex mutex;
    std::array<FreeBlock*, ClassCount> free{};
    std::vector<std::unique_ptr<std::byte[]>> slabs;
};

Pools& State() {
    // Never destroyed: components may outlive static destruction order at exit.
    static Pools* pools = new Pools();
    return *pools;
}

// 40 bytes give class 2, whose blocks hold 48; 16 gives class 0 and 1024 the last, 63.
std::size_t ClassOf(std::size_t size) {
    return (size + Granule - 1) / Granule - 1;
}

} // namespace

void* ComponentAllocator::Allocate(std::size_t size) {
    if (size == 0 || size > LargestPooled) {
        return ::operator new(size);
    }
    const std::size_t sizeClass = ClassOf(size);
    const std::size_t blockSize = (sizeClass + 1) * Granule;
    Pools& pools = State();
    std::lock_guard lock(pools.mutex);
    FreeBlock*& head = pools.free[sizeClass];
    if (head == nullptr) {
        auto slab = std::make_unique<std::byte[]>(SlabBytes);
        for (std::size_t offset = 0; offset + blockSize <= SlabBytes; offset += blockSize) {
            // Cut from the slab's end backwards, so the lowest address ends up at the head and
            // blocks are handed out in ascending order.
            auto* block = reinterpret_cast<FreeBlock*>(slab.get() + SlabBytes - blockSize - offset);
            block->next = head;
            head = block;
        }
        pools.slabs.push_back(std::move(slab));
    }
    FreeBlock* block = head;
    head = block->next;
    return block;
}

// `size` must be the one passed to Allocate: it alone picks the list, or the global delete.
void ComponentAllocator::Free(void* pointer, std::size_t size) noexcept {
    if (pointer == nullptr) {
        return;
    }
    if (size == 0 || size > LargestPooled) {
        ::operator delete(pointer);
        return;
    }
    Pools& pools = State();
    std::lock_guard lock(pools.mutex);
    auto* block = static_cast<FreeBlock*>(pointer);
    FreeBlock*& head = pools.free[ClassOf(size)];
    block->next = head;
    head = block;
}

} // namespace platform
