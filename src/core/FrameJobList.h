#pragma once

#include "core/Poolable.h"

#include <cstdint>
#include <vector>

namespace Tamboro::Tools {

/// The held frame jobs in the order they were added, with an index by (owner, operation) so that
/// holding checks for a duplicate and releasing finds its job without a walk of the list.
///
/// A pass calls each job once, reading the count again at every step (a job added during the pass
/// runs in it); jobs that return false, throw, or whose owner is gone are removed. Removal marks
/// the place empty; the list closes up after the pass, so a pass allocates nothing.
class FrameJobList {
public:
    /// False for a null job or when an equal one is already held.
    bool Hold(const Poolable& job);
    /// Removes the held job equal to this one; false when none is.
    bool Release(const Poolable& job);
    bool Contains(const Poolable& job) const;
    void RunPass();
    void Clear();

    std::size_t count() const { return _live; }

private:
    /// One place of the index: 16 bytes, so that 10,000 jobs keep the index within a core's cache.
    /// The operation is kept as its low 32 bits and confirmed on the job itself.
    struct Slot {
        const void* owner = nullptr;
        std::uint32_t position = 0;
        std::uint32_t operation = 0;
    };
    static std::uint32_t Tag(const void* operation) {
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(operation));
    }
    static bool Held(const Poolable& job) { return job._call != nullptr; }
    bool Matches(const Slot& slot, const Poolable& job) const {
        return slot.owner == job.owner() && slot.operation == Tag(job.operation()) &&
               _jobs[slot.position].operation() == job.operation();
    }

    void RemoveAt(std::size_t position);
    void RemoveAt(std::size_t position, Slot& slot);
    void Compact();

    std::size_t Probe(const void* owner, std::uint32_t operation) const;
    Slot* FindSlot(const Poolable& job);
    const Slot* FindSlot(const Poolable& job) const;
    void EraseSlot(Slot& slot);
    void Grow();

    /// Released jobs keep their place, with no call, until the list closes up.
    std::vector<Poolable> _jobs;
    std::size_t _live = 0;
    std::size_t _empty = 0;
    bool _passing = false;
    std::vector<Slot> _slots;
    std::size_t _used = 0;
};

} // namespace Tamboro::Tools
