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
                KeepAlive(std::move(job._keep));
            }
            Append(Job{job._target, job._call, nullptr}, Identity{job._operation, hook}, job._number);
            return true;
        }
        return HoldSearched(job);
    }
    /// The same for a job made by Poolable::Of, made into a Poolable only when searched.
    template <auto Operation, class Owner>
    [[gnu::always_inline]] bool Hold(const PoolableOf<Operation, Owner>& job) {
        if constexpr (PoolableOf<Operation, Owner>::hooked) {
            if (FrameJobHook* hook = job.hook(); hook != nullptr && HookFree(*hook)) {
                Append(Job{job.target(), &PoolableOf<Operation, Owner>::Call, nullptr},
                       Identity{job.operation(), hook}, job.number());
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

    /// Walks the list: holding and releasing keep no count, so that neither waits on the one before.
    std::size_t count() const { return _live; }

private:
    friend class FrameJobHook;

    /// What a pass reads of a job, kept apart from what tells jobs apart and from what keeps it
    /// alive, so that a pass streams through 24 bytes a job; a released job keeps its position,
    /// with no call, until the list closes up. The fields are not in Poolable's order: copied
    /// field by field, a job just made is not read back in wide loads across its narrower fresh
    /// stores (a stall on every hold).
    struct Job {
        void* target;
        bool (*call)(void* target);
        const platform::ObjectHandle* handle;

        bool held() const { return call != nullptr; }
        bool ownerGone() const { return handle != nullptr && handle->target == nullptr; }
    };
    /// Beside each job: its operation, and its owner's hook whose place finds it (null for a job
    /// in the index). Searches and removals read it; a pass does not.
    struct Identity {
        const void* operation;
        FrameJobHook* hook;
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
    bool HoldIndexed(Poolable& job);
    /// The hook's place holds this job of this list. A list without a number hooks nothing. An
    /// operation's number, when it has one, answers without reading the list.
    [[gnu::always_inline]] bool Hooked(const FrameJobHook& hook, const void* operation,
                                       std::uint8_t number) const {
        const std::uint64_t place = hook._place;
        if ((place & (FrameJobHook::ListMask | FrameJobHook::NumberMask)) ==
            (_listBits | FrameJobHook::NumberBits(number))) {
            return number != 0 || _identities[hook.position() - 1].operation == operation;
        }
        return (place & FrameJobHook::ListMask) == _listBits &&
               _identities[hook.position() - 1].operation == operation;
    }
    /// The hook's place is free for a job of this list.
    [[gnu::always_inline]] bool HookFree(const FrameJobHook& hook) const {
        return (hook._place & (FrameJobHook::ListMask | FrameJobHook::SpilledBit)) == 0 && _number != 0;
    }
    /// Adds the job at the end, in the hook's place when it has one. What keeps the job alive is
    /// kept first, so a job is never held without it.
    [[gnu::always_inline]] void Append(const Job& job, const Identity& identity, std::uint8_t number) {
        if (FrameJobHook* hook = identity.hook) {
            hook->_place = (hook->_place & FrameJobHook::SpilledBit) | _listBits |
                           FrameJobHook::NumberBits(number) | (_count + 1);
        }
        if (_count == _room) [[unlikely]] {
            MakeRoom();
        }
        _identities[_count] = identity;
        _jobs[_count++] = job;
        ++_live;
    }
    void MakeRoom();
    void KeepAlive(std::shared_ptr<void> keep);
    /// Takes what keeps the job alive.
    void AppendJob(Poolable& job, FrameJobHook* hook) {
        // In its hook's place, an engine object's job goes with the object (see Hold).
        const bool placed = hook != nullptr && job._handle != nullptr;
        if (job._keep != nullptr && !placed) {
            KeepAlive(std::move(job._keep));
        }
        Append(Job{job._target, job._call, placed ? nullptr : job._handle}, Identity{job._operation, hook},
               job._number);
    }
    bool HoldSearched(Poolable& job);
    bool ReleaseSearched(const Poolable& job);
    /// By the hook at hand: releasing reads no more of the job than its operation.
    [[gnu::always_inline]] void RemoveHooked(FrameJobHook& hook) {
        const std::uint64_t place = hook._place;
        hook._place = place & FrameJobHook::SpilledBit;
        MarkRemoved((place & FrameJobHook::PositionMask) - 1);
    }
    /// Removes the job from the index, or from its owner's hook, and marks its position empty.
    void RemoveAt(std::size_t position);
    void RemoveIndexed(std::size_t position, std::size_t slot);
    [[gnu::always_inline]] void MarkRemoved(std::size_t position) {
        _jobs[position].call = nullptr;
        --_live;
        if (_passing) {
            // The job may be the one running: what keeps it alive goes when the pass closes up.
            return;
        }
        if (_live == 0) {
            _count = 0;
            _keeps.clear();
        } else if (position + 1 == _count) {
            CloseUpTail();
        }
    }
    void CloseUpTail();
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
    std::vector<Identity> _identities;
    std::size_t _count = 0;
    std::vector<Keep> _keeps;
    std::size_t _live = 0;
    bool _passing = false;
    std::vector<Slot> _slots;
    std::size_t _used = 0;
};

} // namespace Tamboro::Tools
