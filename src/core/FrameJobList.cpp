#include "core/FrameJobList.h"

#include "platform/log/Log.h"

#include <exception>
#include <string>

namespace Tamboro::Tools {

std::size_t FrameJobList::Probe(const void* owner, std::uint32_t operation) const {
    auto hash = reinterpret_cast<std::uintptr_t>(owner) * 0x9E3779B97F4A7C15ull;
    hash ^= operation + (hash >> 29);
    hash *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(hash ^ (hash >> 32)) & (_slots.size() - 1);
}

const FrameJobList::Slot* FrameJobList::FindSlot(const Poolable& job) const {
    if (_slots.empty()) {
        return nullptr;
    }
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t at = Probe(job.owner(), Tag(job.operation()));; at = (at + 1) & mask) {
        const Slot& slot = _slots[at];
        if (slot.owner == nullptr) {
            return nullptr;
        }
        if (Matches(slot, job)) {
            return &slot;
        }
    }
}

FrameJobList::Slot* FrameJobList::FindSlot(const Poolable& job) {
    return const_cast<Slot*>(static_cast<const FrameJobList&>(*this).FindSlot(job));
}

void FrameJobList::Grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = _slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.owner == nullptr) {
            continue;
        }
        std::size_t at = Probe(slot.owner, slot.operation);
        while (_slots[at].owner != nullptr) {
            at = (at + 1) & mask;
        }
        _slots[at] = slot;
    }
}

// Linear probing with backward shift, so no tombstones build up in the index.
void FrameJobList::EraseSlot(Slot& slot) {
    const std::size_t mask = _slots.size() - 1;
    std::size_t hole = static_cast<std::size_t>(&slot - _slots.data());
    for (std::size_t at = (hole + 1) & mask; _slots[at].owner != nullptr; at = (at + 1) & mask) {
        const std::size_t home = Probe(_slots[at].owner, _slots[at].operation);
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
    return FindSlot(job) != nullptr;
}

bool FrameJobList::Hold(const Poolable& job) {
    if (!job) {
        return false;
    }
    // Kept at most five eighths full: short probes, mostly within one cache line.
    if ((_used + 1) * 8 > _slots.size() * 5) {
        Grow();
    }
    const std::size_t mask = _slots.size() - 1;
    std::size_t at = Probe(job.owner(), Tag(job.operation()));
    for (; _slots[at].owner != nullptr; at = (at + 1) & mask) {
        if (Matches(_slots[at], job)) {
            // An owner freed while its job was held may have left its address to a new one.
            if (!_jobs[_slots[at].position].ownerGone()) {
                return false;
            }
            RemoveAt(_slots[at].position, _slots[at]);
            return Hold(job);
        }
    }
    _slots[at] = Slot{job.owner(), static_cast<std::uint32_t>(_jobs.size()), Tag(job.operation())};
    ++_used;
    _jobs.push_back(job);
    ++_live;
    return true;
}

bool FrameJobList::Release(const Poolable& job) {
    Slot* slot = FindSlot(job);
    if (slot == nullptr) {
        return false;
    }
    RemoveAt(slot->position, *slot);
    return true;
}

void FrameJobList::RemoveAt(std::size_t position) {
    if (!Held(_jobs[position])) {
        return;
    }
    if (Slot* slot = FindSlot(_jobs[position])) {
        RemoveAt(position, *slot);
    }
}

void FrameJobList::RemoveAt(std::size_t position, Slot& slot) {
    Poolable& job = _jobs[position];
    if (!Held(job)) {
        return;
    }
    EraseSlot(slot);
    job._call = nullptr;
    --_live;
    ++_empty;
    if (_passing) {
        // The job may be the one running: its state goes when the pass closes the list up.
        return;
    }
    if (_live == 0) {
        _jobs.clear();
        _empty = 0;
        return;
    }
    while (!_jobs.empty() && !Held(_jobs.back())) {
        _jobs.pop_back();
        --_empty;
    }
}

void FrameJobList::RunPass() {
    _passing = true;
    for (std::size_t i = 0; i < _jobs.size(); ++i) {
        if (!Held(_jobs[i])) {
            continue;
        }
        bool again = false;
        if (!_jobs[i].ownerGone()) {
            try {
                again = _jobs[i]();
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
    if (_empty == 0) {
        return;
    }
    if (_live == 0) {
        _jobs.clear();
        _empty = 0;
        return;
    }
    std::size_t write = 0;
    for (std::size_t read = 0; read < _jobs.size(); ++read) {
        if (!Held(_jobs[read])) {
            continue;
        }
        if (write != read) {
            Slot* slot = FindSlot(_jobs[read]);
            _jobs[write] = std::move(_jobs[read]);
            slot->position = static_cast<std::uint32_t>(write);
        }
        ++write;
    }
    _jobs.resize(write);
    _empty = 0;
}

void FrameJobList::Clear() {
    _jobs.clear();
    _slots.clear();
    _used = 0;
    _live = 0;
    _empty = 0;
}

} // namespace Tamboro::Tools
