#pragma once

#include "core/Poolable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tamboro::Tools {

/// The held frame jobs in the order they were added. A job whose owner has a FrameJobHook is
/// found through the hook's place, at no search; the others through an index by (owner,
/// operation), so that holding checks for a duplicate and releasing finds its job in one probe.
///
/// A pass calls each job once, reading the count again at every step (a job added during the pass
/// runs in it); jobs that return false, throw, or whose owner is gone are removed. Removal marks
/// the place empty; the list closes up after the pass, so a pass allocates nothing.
class FrameJobList {
public:
    FrameJobList() = default;
    FrameJobList(const FrameJobList&) = delete;
    FrameJobList& operator=(const FrameJobList&) = delete;
    ~FrameJobList() { Clear(); }

    /// False for a null job or when an equal one is already held.
    bool Hold(const Poolable& job) {
        // Inline, the common case: the first job of a hooked owner.
        if (FrameJobHook* hook = job._hook; hook != nullptr && hook->_list == nullptr && !hook->_spilled) {
            hook->_list = this;
            hook->_operation = job._operation;
            hook->_position = static_cast<std::uint32_t>(_count + 1);
            Append(job, hook);
            return true;
        }
        return HoldSearched(job);
    }
    /// Removes the held job equal to this one; false when none is.
    bool Release(const Poolable& job) {
        if (FrameJobHook* hook = job._hook; hook != nullptr && Hooked(*hook, job._operation)) {
            RemoveHooked(*hook);
            return true;
        }
        return ReleaseSearched(job);
    }
    bool Contains(const Poolable& job) const;
    void RunPass();
    void Clear();

    std::size_t count() const { return _live; }

private:
    friend class FrameJobHook;

    /// What a pass reads of a job, kept apart from what keeps it alive so the pass streams
    /// through 40 bytes a job; a released job keeps its position, with no call, until the list
    /// closes up. The fields are not in Poolable's order: copied field by field, a job just made
    /// is not read back in wide loads across its narrower fresh stores (a stall on every hold).
    struct Job {
        void* target;
        bool (*call)(void* target);
        const platform::ObjectHandle* handle;
        const void* operation;
        /// The owner's hook whose place finds it; null for a job in the index.
        FrameJobHook* hook;

        bool held() const { return call != nullptr; }
        bool ownerGone() const { return handle != nullptr && handle->target == nullptr; }
    };
    /// One place of the index: the job's position + 1 (0 when free) and the upper half of its
    /// hash, whose low bits are also its home place. 8 bytes, so the index of 10,000 jobs stays
    /// within a core's cache; a tag that matches is confirmed on the job.
    struct Slot {
        std::uint32_t position = 0;
        std::uint32_t tag = 0;
    };
    /// What keeps a job alive, for the few jobs that have it, in the order of their positions.
    struct Keep {
        std::size_t position;
        std::shared_ptr<void> keep;
    };

    static std::uint32_t Tag(const void* owner, const void* operation);
    std::size_t FindSlot(const void* owner, const void* operation, std::uint32_t tag) const;
    void EraseSlot(std::size_t at);
    void Grow();
    bool HoldIndexed(const Poolable& job);
    /// The hook's place holds this job of this list.
    bool Hooked(const FrameJobHook& hook, const void* operation) const {
        return hook._list == this && hook._operation == operation;
    }
    void Append(const Poolable& job, FrameJobHook* hook) {
        // Most jobs keep nothing alive, and cost nothing for it. Kept first: a job is never held
        // without what keeps it alive.
        if (job._keep != nullptr) [[unlikely]] {
            KeepAlive(job);
        }
        if (_count == _jobs.size()) [[unlikely]] {
            MakeRoom();
        }
        _jobs[_count++] = Job{job._target, job._call, job._handle, job._operation, hook};
        ++_live;
    }
    void MakeRoom();
    void KeepAlive(const Poolable& job);
    bool HoldSearched(const Poolable& job);
    bool ReleaseSearched(const Poolable& job);
    /// By the hook at hand: releasing reads no more of the job than its operation.
    void RemoveHooked(FrameJobHook& hook) {
        const std::size_t position = hook._position - 1;
        hook._list = nullptr;
        hook._position = 0;
        MarkRemoved(position);
    }
    /// Removes the job from the index, or from its owner's hook, and marks its position empty.
    void RemoveAt(std::size_t position);
    void RemoveIndexed(std::size_t position, std::size_t slot);
    void MarkRemoved(std::size_t position) {
        _jobs[position].call = nullptr;
        --_live;
        if (_passing) {
            // The job may be the one running: what keeps it alive goes when the pass closes up.
            return;
        }
        if (_live == 0) {
            DropAll();
            return;
        }
        if (position + 1 == _count) {
            CloseUpTail();
        }
    }
    void CloseUpTail() {
        while (_count != 0 && !_jobs[_count - 1].held()) {
            --_count;
        }
        while (!_keeps.empty() && _keeps.back().position >= _count) {
            _keeps.pop_back();
        }
    }
    void DropAll();
    /// An owner that goes: its hooked job goes with it.
    void Unhook(FrameJobHook& hook);
    void Compact();

    static constexpr std::size_t NotFound = ~std::size_t{0};

    /// The first _count positions are in use; the rest is room, so adding a job is one store.
    std::vector<Job> _jobs;
    std::size_t _count = 0;
    std::vector<Keep> _keeps;
    std::size_t _live = 0;
    bool _passing = false;
    std::vector<Slot> _slots;
    std::size_t _used = 0;
};

} // namespace Tamboro::Tools
