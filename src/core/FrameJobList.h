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
    FrameJobList();
    FrameJobList(const FrameJobList&) = delete;
    FrameJobList& operator=(const FrameJobList&) = delete;
    ~FrameJobList();

    /// False for a null job or when an equal one is already held.
    bool Hold(const Poolable& job) {
        // Inline, the common case: the first job of a hooked owner.
        if (FrameJobHook* hook = job._hook; hook != nullptr && HookFree(*hook)) {
            // An engine object's hook takes the job with it when the object goes, before its
            // handle is cleared: such a job needs neither. A free callable is kept alive.
            if (job._handle == nullptr && job._keep != nullptr) [[unlikely]] {
                KeepAlive(job._keep);
            }
            Append(Job{job._target, job._call, nullptr, job._operation}, hook);
            return true;
        }
        return HoldSearched(job);
    }
    /// The same for a job made by Poolable::Of, made into a Poolable only when searched.
    template <auto Operation, class Owner> bool Hold(const PoolableOf<Operation, Owner>& job) {
        if constexpr (PoolableOf<Operation, Owner>::hooked) {
            if (FrameJobHook* hook = job.hook(); hook != nullptr && HookFree(*hook)) {
                Append(Job{job.target(), &PoolableOf<Operation, Owner>::Call, nullptr, job.operation()},
                       hook);
                return true;
            }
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
    template <auto Operation, class Owner> bool Release(const PoolableOf<Operation, Owner>& job) {
        if constexpr (PoolableOf<Operation, Owner>::hooked) {
            if (FrameJobHook* hook = job.hook(); hook != nullptr && Hooked(*hook, job.operation())) {
                RemoveHooked(*hook);
                return true;
            }
        }
        return ReleaseSearched(job);
    }
    bool Contains(const Poolable& job) const;
    void RunPass();
    void Clear();

    std::size_t count() const { return _live; }

private:
    friend class FrameJobHook;

    /// What a pass and a release read of a job, kept apart from what keeps it alive and from its
    /// owner's hook so that both stream through 32 bytes a job; a released job keeps its
    /// position, with no call, until the list closes up. The fields are not in Poolable's order:
    /// copied field by field, a job just made is not read back in wide loads across its narrower
    /// fresh stores (a stall on every hold).
    struct Job {
        void* target;
        bool (*call)(void* target);
        const platform::ObjectHandle* handle;
        const void* operation;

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

    /// The list a hook names by its number.
    static FrameJobList& Numbered(std::uint16_t number);
    static std::uint32_t Tag(const void* owner, const void* operation);
    std::size_t FindSlot(const void* owner, const void* operation, std::uint32_t tag) const;
    void EraseSlot(std::size_t at);
    void Grow();
    bool HoldIndexed(const Poolable& job);
    /// The hook's place holds this job of this list. A list without a number hooks nothing.
    bool Hooked(const FrameJobHook& hook, const void* operation) const {
        return hook._list == _number && _number != 0 && _jobs[hook._position - 1].operation == operation;
    }
    /// The hook's place is free for a job of this list.
    bool HookFree(const FrameJobHook& hook) const {
        return hook._list == 0 && !hook._spilled && _number != 0;
    }
    /// Adds the job at the end, in the hook's place when it has one. What keeps the job alive is
    /// kept first, so a job is never held without it.
    void Append(const Job& job, FrameJobHook* hook) {
        if (hook != nullptr) {
            hook->_list = _number;
            hook->_position = static_cast<std::uint32_t>(_count + 1);
        }
        if (_count == _jobs.size()) [[unlikely]] {
            MakeRoom();
        }
        _hooks[_count] = hook;
        _jobs[_count++] = job;
        ++_live;
    }
    void MakeRoom();
    void KeepAlive(std::shared_ptr<void> keep);
    void AppendJob(const Poolable& job, FrameJobHook* hook) {
        // In its hook's place, an engine object's job goes with the object (see Hold).
        const bool placed = hook != nullptr && job._handle != nullptr;
        if (job._keep != nullptr && !placed) {
            KeepAlive(job._keep);
        }
        Append(Job{job._target, job._call, placed ? nullptr : job._handle, job._operation}, hook);
    }
    bool HoldSearched(const Poolable& job);
    bool ReleaseSearched(const Poolable& job);
    /// By the hook at hand: releasing reads no more of the job than its operation.
    void RemoveHooked(FrameJobHook& hook) {
        const std::size_t position = hook._position - 1;
        hook._list = 0;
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

    /// What hooks name this list by; 0 when every number was taken, and then all its jobs are in
    /// the index.
    std::uint16_t _number = 0;
    /// The first _count positions are in use; the rest is room, so adding a job is one store.
    std::vector<Job> _jobs;
    /// Beside each job, its owner's hook whose place finds it; null for a job in the index.
    std::vector<FrameJobHook*> _hooks;
    std::size_t _count = 0;
    std::vector<Keep> _keeps;
    std::size_t _live = 0;
    bool _passing = false;
    std::vector<Slot> _slots;
    std::size_t _used = 0;
};

} // namespace Tamboro::Tools
