#include "core/FrameJobList.h"

#include "platform/log/Log.h"

#include <array>
#include <exception>
#include <mutex>
#include <string>

namespace Tamboro::Tools {
namespace {

/// The lists by number, so that a hook names its list in two bytes. A fixed table: a hook that
/// goes looks its list up without a lock, while other lists are made elsewhere.
struct Numbers {
    std::mutex lock;
    std::array<FrameJobList*, 4096> lists{};
};

Numbers& ListNumbers() {
    static Numbers numbers;
    return numbers;
}

} // namespace

FrameJobList::FrameJobList() {
    Numbers& numbers = ListNumbers();
    const std::lock_guard guard(numbers.lock);
    for (std::size_t number = 1; number < numbers.lists.size(); ++number) {
        if (numbers.lists[number] == nullptr) {
            numbers.lists[number] = this;
            _number = static_cast<std::uint16_t>(number);
            _listBits = FrameJobHook::ListBits(_number);
            return;
        }
    }
}

FrameJobList::~FrameJobList() {
    Clear();
    if (_number != 0) {
        Numbers& numbers = ListNumbers();
        const std::lock_guard guard(numbers.lock);
        numbers.lists[_number] = nullptr;
    }
}

FrameJobList& FrameJobList::Numbered(std::uint16_t number) {
    return *ListNumbers().lists[number];
}

std::uint32_t FrameJobList::Tag(const void* owner, const void* operation) {
    auto hash = reinterpret_cast<std::uintptr_t>(owner) * 0x9E3779B97F4A7C15ull;
    hash ^= reinterpret_cast<std::uintptr_t>(operation) + (hash >> 29);
    hash *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::uint32_t>(hash >> 32);
}

std::size_t FrameJobList::FindSlot(const void* owner, const void* operation, std::uint32_t tag) const {
    if (_slots.empty()) {
        return NotFound;
    }
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t at = tag & mask;; at = (at + 1) & mask) {
        const Slot& slot = _slots[at];
        if (slot.position == 0) {
            return NotFound;
        }
        if (slot.tag == tag) {
            const std::size_t position = slot.position - 1;
            if (_jobs[position].target == owner && _identities[position].operation == operation) {
                return at;
            }
        }
    }
}

void FrameJobList::Grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = _slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.position == 0) {
            continue;
        }
        std::size_t at = slot.tag & mask;
        while (_slots[at].position != 0) {
            at = (at + 1) & mask;
        }
        _slots[at] = slot;
    }
}

// Linear probing with backward shift, so no tombstones build up in the index.
void FrameJobList::EraseSlot(std::size_t hole) {
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t at = (hole + 1) & mask; _slots[at].position != 0; at = (at + 1) & mask) {
        const std::size_t home = _slots[at].tag & mask;
        // Moves down when its home is not within (hole, at], cyclically.
        if (((at - home) & mask) >= ((at - hole) & mask)) {
            _slots[hole] = _slots[at];
            hole = at;
        }
    }
    _slots[hole] = Slot{};
    --_used;
}

bool FrameJobList::Contains(const Poolable& job) const {
    if (const FrameJobHook* hook = job._hook) {
        if (Hooked(*hook, job._operation, job._number)) {
            return true;
        }
        if (!hook->spilled()) {
            return false;
        }
    }
    return FindSlot(job._target, job._operation, Tag(job._target, job._operation)) != NotFound;
}

// Out of line, like keeping alive below, so that adding a job stays small enough to inline.
void FrameJobList::MakeRoom() {
    _room = _room == 0 ? 64 : _room * 2;
    _jobs.resize(_room);
    _identities.resize(_room);
}

// Out of line: most jobs keep nothing alive, and the hold stays small enough to inline.
void FrameJobList::KeepAlive(std::shared_ptr<void> keep) {
    _keeps.push_back(Keep{_count, std::move(keep)});
}

bool FrameJobList::HoldSearched(Poolable& job) {
    if (!job) {
        return false;
    }
    if (FrameJobHook* hook = job._hook) {
        // An owner that goes unhooks its job, so a place found is a live job.
        if (Hooked(*hook, job._operation, job._number)) {
            return false;
        }
        if (hook->list() != 0 || _number == 0) {
            // Its place is taken, or this list hooks nothing: the owner's jobs are in the index.
            hook->_place |= FrameJobHook::SpilledBit;
        } else if (!hook->spilled() || !Contains(job)) {
            AppendJob(job, hook);
            return true;
        }
    }
    return HoldIndexed(job);
}

bool FrameJobList::HoldIndexed(Poolable& job) {
    // Kept at most half full: most probes end at their first place.
    if ((_used + 1) * 2 > _slots.size()) {
        Grow();
    }
    const std::uint32_t tag = Tag(job._target, job._operation);
    const std::size_t mask = _slots.size() - 1;
    std::size_t at = tag & mask;
    for (; _slots[at].position != 0; at = (at + 1) & mask) {
        if (_slots[at].tag != tag) {
            continue;
        }
        const std::size_t position = _slots[at].position - 1;
        if (_jobs[position].target == job._target && _identities[position].operation == job._operation) {
            // An owner freed while its job was held may have left its address to a new one.
            if (!_jobs[position].ownerGone()) {
                return false;
            }
            RemoveIndexed(position, at);
            return HoldIndexed(job);
        }
    }
    _slots[at] = Slot{static_cast<std::uint32_t>(_count + 1), tag};
    ++_used;
    AppendJob(job, nullptr);
    return true;
}

bool FrameJobList::ReleaseSearched(const Poolable& job) {
    if (const FrameJobHook* hook = job._hook) {
        if (Hooked(*hook, job._operation, job._number)) {
            RemoveAt(hook->position() - 1);
            return true;
        }
        if (!hook->spilled()) {
            return false;
        }
    }
    const std::size_t at = FindSlot(job._target, job._operation, Tag(job._target, job._operation));
    if (at == NotFound) {
        return false;
    }
    RemoveIndexed(_slots[at].position - 1, at);
    return true;
}

void FrameJobList::Unhook(FrameJobHook& hook) {
    RemoveAt(hook.position() - 1);
}

void FrameJobList::RemoveAt(std::size_t position) {
    const Job& job = _jobs[position];
    if (!job.held()) {
        return;
    }
    const Identity& identity = _identities[position];
    if (identity.hook != nullptr) {
        RemoveHooked(*identity.hook);
        return;
    }
    const std::size_t at = FindSlot(job.target, identity.operation, Tag(job.target, identity.operation));
    if (at != NotFound) {
        RemoveIndexed(position, at);
    }
}

void FrameJobList::RemoveIndexed(std::size_t position, std::size_t slot) {
    if (!_jobs[position].held()) {
        return;
    }
    EraseSlot(slot);
    MarkRemoved(position);
}

// Out of line: the tail closes up over many releases at once.
void FrameJobList::CloseUpTail() {
    while (_count != 0 && !_jobs[_count - 1].held()) {
        --_count;
    }
    while (!_keeps.empty() && _keeps.back().position >= _count) {
        _keeps.pop_back();
    }
}

void FrameJobList::RunPass() {
    _passing = true;
    for (std::size_t i = 0; i < _count; ++i) {
        if (!_jobs[i].held()) {
            continue;
        }
        bool again = false;
        if (!_jobs[i].ownerGone()) {
            try {
                again = _jobs[i].call(_jobs[i].target);
            } catch (const std::exception& error) {
                platform::Log::Error(std::string("Coroutine Catcher :\n") + error.what());
            } catch (...) {
                platform::Log::Error("Coroutine Catcher :\nunknown exception");
            }
        }
        if (!again) {
            RemoveAt(i);
        }
    }
    _passing = false;
    Compact();
}

void FrameJobList::Compact() {
    if (_live == _count) {
        return;
    }
    if (_live == 0) {
        _count = 0;
        _keeps.clear();
        return;
    }
    std::size_t write = 0;
    // The keeps follow their jobs' positions, so one walk closes up both.
    std::size_t keep = 0;
    std::size_t keepWrite = 0;
    for (std::size_t read = 0; read < _count; ++read) {
        const Job& job = _jobs[read];
        const bool kept = keep < _keeps.size() && _keeps[keep].position == read;
        if (!job.held()) {
            keep += kept ? 1 : 0;
            continue;
        }
        if (kept) {
            _keeps[keep].position = write;
            if (keepWrite != keep) {
                _keeps[keepWrite] = std::move(_keeps[keep]);
            }
            ++keep;
            ++keepWrite;
        }
        if (write != read) {
            const Identity& identity = _identities[read];
            if (identity.hook != nullptr) {
                FrameJobHook& hook = *identity.hook;
                hook._place = (hook._place & ~FrameJobHook::PositionMask) | (write + 1);
            } else {
                const std::size_t at =
                    FindSlot(job.target, identity.operation, Tag(job.target, identity.operation));
                _slots[at].position = static_cast<std::uint32_t>(write + 1);
            }
            _jobs[write] = job;
            _identities[write] = identity;
        }
        ++write;
    }
    _count = write;
    _keeps.resize(keepWrite);
}

void FrameJobList::Clear() {
    for (std::size_t i = 0; i < _count; ++i) {
        if (FrameJobHook* hook = _identities[i].hook; _jobs[i].held() && hook != nullptr) {
            hook->_place &= FrameJobHook::SpilledBit;
        }
    }
    _count = 0;
    _keeps.clear();
    _slots.clear();
    _used = 0;
    _live = 0;
}

} // namespace Tamboro::Tools
