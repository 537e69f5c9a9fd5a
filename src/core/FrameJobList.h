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
    struct Entry {
        Poolable job;
        bool held = false;
    };
    struct Slot {
        const void* owner = nullptr;
        const void* operation = nullptr;
        std::uint32_t position = 0;
    };

    void RemoveAt(std::size_t position);
    void Compact();

    std::size_t Probe(const void* owner, const void* operation) const;
    Slot* FindSlot(const Poolable& job);
    const Slot* FindSlot(const Poolable& job) const;
    void InsertSlot(const Poolable& job, std::uint32_t position);
    void EraseSlot(Slot& slot);
    void Grow();

    std::vector<Entry> _entries;
    std::size_t _live = 0;
    std::size_t _empty = 0;
    bool _passing = false;
    std::vector<Slot> _slots;
    std::size_t _used = 0;
};

} // namespace Tamboro::Tools
