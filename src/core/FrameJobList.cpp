#include "core/FrameJobList.h"

#include "platform/log/Log.h"

#include <algorithm>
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

/// Closes up a list kept beside the jobs, in the order of their positions, as the jobs close up.
template <class Side> class SideCloser {
public:
    explicit SideCloser(std::vector<Side>& sides) : _sides(sides) {}

    /// The job read at this position is held and moves to the written one, or is dropped.
    void Step(std::size_t read, bool held, std::size_t write) {
        if (_at == _sides.size() || _sides[_at].position != read) {
            return;
        }
        if (held) {
            _sides[_at].position = write;
            if (_write != _at) {
                _sides[_write] = std::move(_sides[_at]);
            }
            ++_write;
        }
        ++_at;
    }
    void Finish() { _sides.erase(_sides.begin() + static_cast<std::ptrdiff_t>(_write), _sides.end()); }

private:
    std::vector<Side>& _sides;
    std::size_t _at = 0;
    std::size_t _write = 0;
};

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
            if (_jobs[position].target == owner && _jobs[position].operation == operation) {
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
}

// Out of line: most jobs keep nothing alive, and the hold stays small enough to inline. Takes
// what keeps the job alive from the job.
void FrameJobList::KeepAlive(std::shared_ptr<void>& keep) {
    _keeps.push_back(Keep{_count, std::move(keep)});
}

void FrameJobList::WatchOwner(const platform::ObjectHandle* handle) {
    _watched.push_back(Watch{_count, handle});
}

bool FrameJobList::OwnerGone(std::size_t position) const {
    const auto watch = std::lower_bound(_watched.begin(), _watched.end(), position,
                                        [](const Watch& each, std::size_t at) { return each.position < at; });
    return watch != _watched.end() && watch->position == position && watch->ownerGone();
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
        if (_jobs[position].target == job._target && _jobs[position].operation == job._operation) {
            // An owner freed while its job was held may have left its address to a new one.
            if (!OwnerGone(position)) {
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
    if (FrameJobHook* hook = job._hook) {
        if (Hooked(*hook, job._operation, job._number)) {
            RemoveHooked(*hook);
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
    RemoveHooked(hook);
}

void FrameJobList::RemoveAt(std::size_t position) {
    const Job& job = _jobs[position];
    if (!job.held()) {
        return;
    }
    if (const std::size_t at = FindSlotOf(job); at != NotFound) {
        RemoveIndexed(position, at);
    } else if (FrameJobHook* hook = job.operation->hook(job.target)) {
        RemoveHooked(*hook);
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
    while (!_watched.empty() && _watched.back().position >= _count) {
        _watched.pop_back();
    }
}

void FrameJobList::DropAll() {
    _count = 0;
    _keeps.clear();
    _watched.clear();
}

void FrameJobList::RunPass() {
    _passing = true;
    // The watched owners are in the order of their jobs: one walk beside the pass finds each.
    std::size_t watch = 0;
    for (std::size_t i = 0; i < _count; ++i) {
        const Job job = _jobs[i];
        if (!job.held()) {
            continue;
        }
        bool gone = false;
        if (watch < _watched.size()) {
            while (watch < _watched.size() && _watched[watch].position < i) {
                ++watch;
            }
            gone = watch < _watched.size() && _watched[watch].position == i && _watched[watch].ownerGone();
        }
        bool again = false;
        if (!gone) {
            try {
                again = job.operation->call(job.target);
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
        DropAll();
        return;
    }
    std::size_t write = 0;
    // The keeps and the watched owners follow their jobs' positions, so one walk closes up all.
    SideCloser keeps(_keeps);
    SideCloser watched(_watched);
    for (std::size_t read = 0; read < _count; ++read) {
        const Job& job = _jobs[read];
        keeps.Step(read, job.held(), write);
        watched.Step(read, job.held(), write);
        if (!job.held()) {
            continue;
        }
        if (write != read) {
            if (const std::size_t at = FindSlotOf(job); at != NotFound) {
                _slots[at].position = static_cast<std::uint32_t>(write + 1);
            } else {
                FrameJobHook& hook = *job.operation->hook(job.target);
                hook._place = (hook._place & ~FrameJobHook::PositionMask) | (write + 1);
            }
            _jobs[write] = job;
        }
        ++write;
    }
    _count = write;
    keeps.Finish();
    watched.Finish();
}

void FrameJobList::Clear() {
    for (std::size_t i = 0; i < _count; ++i) {
        // The owner of a job in the index may be gone; the others are in their hooks' places.
        if (const Job& job = _jobs[i]; job.held() && FindSlotOf(job) == NotFound) {
            job.operation->hook(job.target)->_place &= FrameJobHook::SpilledBit;
        }
    }
    DropAll();
    _slots.clear();
    _used = 0;
    _live = 0;
}

} // namespace Tamboro::Tools
