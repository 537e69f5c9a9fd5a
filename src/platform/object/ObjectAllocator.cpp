#include "platform/object/ObjectAllocator.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define GLOOMFEN_POISON_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLOOMFEN_POISON_BLOCKS 1
#endif
#endif
#if defined(GLOOMFEN_POISON_BLOCKS)
#include <sanitizer/asan_interface.h>
#endif

namespace platform {
namespace {

constexpr std::size_t Granule = ObjectAllocator::Alignment;
constexpr std::size_t LargestPooled = 1024;
constexpr std::size_t SlabBytes = std::size_t{64} * 1024;
constexpr std::size_t ClassCount = LargestPooled / Granule;
// Slabs are cut from regions of one huge page: a scene of many objects spans few pages, where
// ordinary ones each cost a page-table walk on a pass over them.
constexpr std::size_t RegionBytes = std::size_t{2} * 1024 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex mutex;
    std::array<FreeBlock*, ClassCount> free{};
    std::byte* region = nullptr;
    std::size_t regionUsed = RegionBytes;
    /// Where mapping a region failed, slabs come from the heap.
    std::vector<std::unique_ptr<std::byte[]>> heapSlabs;
};

// Under the sanitizer slabs stay in the heap, where the leak checker looks for the pointers
// that objects in them hold.
std::byte* MapRegion() {
#if defined(__linux__) && !defined(GLOOMFEN_POISON_BLOCKS)
    // Twice the size, so an aligned region lies inside; the rest is given back.
    const std::size_t mapped = 2 * RegionBytes;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) {
        return nullptr;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = (address + RegionBytes - 1) & ~(RegionBytes - 1);
    if (aligned > address) {
        munmap(start, aligned - address);
    }
    if (const std::uintptr_t end = aligned + RegionBytes; end < address + mapped) {
        munmap(reinterpret_cast<void*>(end), address + mapped - end);
    }
    auto* region = reinterpret_cast<std::byte*>(aligned);
    madvise(region, RegionBytes, MADV_HUGEPAGE);
    return region;
#else
    return nullptr;
#endif
}

std::byte* NewSlab(Pools& pools) {
    if (pools.regionUsed + SlabBytes > RegionBytes) {
        pools.region = MapRegion();
        pools.regionUsed = 0;
    }
    if (pools.region == nullptr) {
        pools.regionUsed = RegionBytes;
        return pools.heapSlabs.emplace_back(std::make_unique_for_overwrite<std::byte[]>(SlabBytes)).get();
    }
    std::byte* slab = pools.region + pools.regionUsed;
    pools.regionUsed += SlabBytes;
    return slab;
}

Pools& State() {
    // Never destroyed: objects may outlive static destruction order at exit.
    static Pools* pools = new Pools();
    return *pools;
}

// A free block is out of bounds to the address sanitizer, so a use after free is still caught.
void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(GLOOMFEN_POISON_BLOCKS)
    ASAN_POISON_MEMORY_REGION(block, size);
#endif
}

void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t size) {
#if defined(GLOOMFEN_POISON_BLOCKS)
    ASAN_UNPOISON_MEMORY_REGION(block, size);
#endif
}

std::size_t ClassOf(std::size_t size) {
    return (size + Granule - 1) / Granule - 1;
}

} // namespace

void* ObjectAllocator::Allocate(std::size_t size) {
    if (size == 0 || size > LargestPooled) {
        return ::operator new(size);
    }
    const std::size_t sizeClass = ClassOf(size);
    const std::size_t blockSize = (sizeClass + 1) * Granule;
    Pools& pools = State();
    std::lock_guard lock(pools.mutex);
    FreeBlock*& head = pools.free[sizeClass];
    if (head == nullptr) {
        std::byte* slab = NewSlab(pools);
        // Listed from the back, so blocks are handed out in address order.
        for (std::size_t offset = 0; offset + blockSize <= SlabBytes; offset += blockSize) {
            auto* block = reinterpret_cast<FreeBlock*>(slab + SlabBytes - blockSize - offset);
            block->next = head;
            head = block;
            Poison(block, blockSize);
        }
    }
    FreeBlock* block = head;
    Unpoison(block, blockSize);
    head = block->next;
    return block;
}

void ObjectAllocator::Free(void* pointer, std::size_t size) noexcept {
    if (pointer == nullptr) {
        return;
    }
    if (size == 0 || size > LargestPooled) {
        ::operator delete(pointer);
        return;
    }
    const std::size_t sizeClass = ClassOf(size);
    Pools& pools = State();
    std::lock_guard lock(pools.mutex);
    auto* block = static_cast<FreeBlock*>(pointer);
    FreeBlock*& head = pools.free[sizeClass];
    block->next = head;
    head = block;
    Poison(block, (sizeClass + 1) * Granule);
}

} // namespace platform
