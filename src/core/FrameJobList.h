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

    /// False for a null job or when an equal one is already held. Taken by value, so that what
    /// keeps a job made for the call alive moves into the list.
    [[gnu::always_inline]] bool Hold(Poolable job) {
        // Inline, the common case: the first job of a hooked owner.
        if (FrameJobHook* hook = job._hook; hook != nullptr && HookFree(*hook)) {
            // An engine object's hook takes the job with it when the object goes, before its
            // handle is cleared: such a job needs neither. A free callable is kept alive.
            if (job._handle == nullptr && job._keep != nullptr) [[unlikely]] {
                KeepAlive(job._keep);
            }
            Append(Job{job._target, job._operation}, hook, job._number);
            return true;
        }
        return HoldSearched(job);
    }
    /// The same for a job made by Poolable::Of, made into a Poolable only when searched.
    template <auto Operation, class Owner>
    [[gnu::always_inline]] bool Hold(const PoolableOf<Operation, Owner>& job) {
        if constexpr (PoolableOf<Operation, Owner>::hooked) {
            if (FrameJobHook* hook = job.hook(); hook != nullptr && HookFree(*hook)) {
                Append(Job{job.target(), job.operation()}, hook, job.number());
                return true;
            }
        }
        Poolable made = job;
        return HoldSearched(made);
    }
    /// Removes the held job equal to this one; false when none is.
    [[gnu::always_inline]] bool Release(const Poolable& job) {
        if (FrameJobHook* hook = job._hook; hook != nullptr && Hooked(*hook, job._operation, job._number)) {
            RemoveHooked(*hook);
            return true;
        }
        return ReleaseSearched(job);
    }
    template <auto Operation, class Owner>
    [[gnu::always_inline]] bool Release(const PoolableOf<Operation, Owner>& job) {
        if constexpr (PoolableOf<Operation, Owner>::hooked) {
            if (FrameJobHook* hook = job.hook();
                hook != nullptr && Hooked(*hook, job.operation(), job.number())) {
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

    /// A job as a pass reads it: 16 bytes, so that holding writes little and a pass streams
    /// through little. Its operation's table gives the call and the owner's hook. A released job
    /// keeps its position, with no operation, until the list closes up.
    struct Job {
        void* target;
        const JobOperation* operation;

        bool held() const { return operation != nullptr; }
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
    /// The handle of an engine object whose job is in the index, which tells whether it is gone,
    /// in the order of their positions: a pass walks these few beside the jobs.
    struct Watch {
        std::size_t position;
        const platform::ObjectHandle* handle;

        bool ownerGone() const { return handle->target == nullptr; }
    };

    /// The list a hook names by its number.
    static FrameJobList& Numbered(std::uint16_t number);
    static std::uint32_t Tag(const void* owner, const void* operation);
    std::size_t FindSlot(const void* owner, const void* operation, std::uint32_t tag) const;
    std::size_t FindSlotOf(const Job& job) const {
        return FindSlot(job.target, job.operation, Tag(job.target, job.operation));
    }
    void EraseSlot(std::size_t at);
    void Grow();
    bool HoldIndexed(Poolable& job);
    /// The owner of the job at this position is gone (only a job in the index can tell).
    bool OwnerGone(std::size_t position) const;
    /// The hook's place holds this job of this list. A list without a number hooks nothing. An
    /// operation's number, when it has one, answers without reading the list.
    [[gnu::always_inline]] bool Hooked(const FrameJobHook& hook, const JobOperation* operation,
                                       std::uint8_t number) const {
        const std::uint64_t place = hook._place;
        if ((place & (FrameJobHook::ListMask | FrameJobHook::NumberMask)) ==
            (_listBits | FrameJobHook::NumberBits(number))) {
            return number != 0 || _jobs[hook.position() - 1].operation == operation;
        }
        return (place & FrameJobHook::ListMask) == _listBits &&
               _jobs[hook.position() - 1].operation == operation;
    }
    /// The hook's place is free for a job of this list.
    [[gnu::always_inline]] bool HookFree(const FrameJobHook& hook) const {
        return (hook._place & (FrameJobHook::ListMask | FrameJobHook::SpilledBit)) == 0 && _number != 0;
    }
    /// Adds the job at the end, in the hook's place when it has one. What keeps the job alive is
    /// kept first, so a job is never held without it.
    [[gnu::always_inline]] void Append(const Job& job, FrameJobHook* hook, std::uint8_t number) {
        if (hook != nullptr) {
            hook->_place = (hook->_place & FrameJobHook::SpilledBit) | _listBits |
                           FrameJobHook::NumberBits(number) | (_count + 1);
        }
        if (_count == _room) [[unlikely]] {
            MakeRoom();
        }
        _jobs[_count++] = job;
        ++_live;
    }
    void MakeRoom();
    void KeepAlive(std::shared_ptr<void>& keep);
    void WatchOwner(const platform::ObjectHandle* handle);
    /// Takes what keeps the job alive.
    void AppendJob(Poolable& job, FrameJobHook* hook) {
        // In its hook's place, an engine object's job goes with the object (see Hold).
        const bool placed = hook != nullptr && job._handle != nullptr;
        if (job._keep != nullptr && !placed) {
            KeepAlive(job._keep);
        }
        if (hook == nullptr && job._handle != nullptr) {
            WatchOwner(job._handle);
        }
        Append(Job{job._target, job._operation}, hook, job._number);
    }
    bool HoldSearched(Poolable& job);
    bool ReleaseSearched(const Poolable& job);
    /// By the hook at hand: releasing reads nothing of the job.
    [[gnu::always_inline]] void RemoveHooked(FrameJobHook& hook) {
        const std::uint64_t place = hook._place;
        hook._place = place & FrameJobHook::SpilledBit;
        MarkRemoved((place & FrameJobHook::PositionMask) - 1);
    }
    /// Removes the job from the index, or from its owner's hook, and marks its position empty. The
    /// index is asked first: the owner of a job there may be gone, and its hook with it.
    void RemoveAt(std::size_t position);
    void RemoveIndexed(std::size_t position, std::size_t slot);
    [[gnu::always_inline]] void MarkRemoved(std::size_t position) {
        _jobs[position].operation = nullptr;
        --_live;
        if (_passing) {
            // The job may be the one running: what keeps it alive goes when the pass closes up.
            return;
        }
        if (_live == 0) {
            DropAll();
        } else if (position + 1 == _count) {
            CloseUpTail();
        }
    }
    void CloseUpTail();
    void DropAll();
    /// An owner that goes: its hooked job goes with it.
    void Unhook(FrameJobHook& hook);
    void Compact();

    static constexpr std::size_t NotFound = ~std::size_t{0};

    /// What hooks name this list by; 0 when every number was taken, and then all its jobs are in
    /// the index.
    std::uint16_t _number = 0;
    /// The number as a hook's place holds it; for a list without one, bits no place has.
    std::uint64_t _listBits = 1;
    /// The first _count positions are in use; the rest is room, so adding a job is one store.
    std::vector<Job> _jobs;
    /// The size of _jobs, kept apart so that adding a job does not work it out from the vector.
    std::size_t _room = 0;
    std::size_t _count = 0;
    std::vector<Keep> _keeps;
    std::vector<Watch> _watched;
    std::size_t _live = 0;
    bool _passing = false;
    std::vector<Slot> _slots;
    std::size_t _used = 0;
};

} // namespace Tamboro::Tools
