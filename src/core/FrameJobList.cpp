#include "core/FrameJobList.h"

#include "platform/log/Log.h"

#include <exception>
#include <string>

namespace Tamboro::Tools {

std::size_t FrameJobList::Probe(const void* owner, const void* operation) const {
    auto hash = reinterpret_cast<std::uintptr_t>(owner) * 0x9E3779B97F4A7C15ull;
    hash ^= reinterpret_cast<std::uintptr_t>(operation) + (hash >> 29);
    hash *= 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(hash ^ (hash >> 32)) & (_slots.size() - 1);
}

const FrameJobList::Slot* FrameJobList::FindSlot(const Poolable& job) const {
    if (_slots.empty()) {
        return nullptr;
    }
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t at = Probe(job.owner(), job.operation());; at = (at + 1) & mask) {
        const Slot& slot = _slots[at];
        if (slot.owner == nullptr) {
            return nullptr;
        }
        if (slot.owner == job.owner() && slot.operation == job.operation()) {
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

void FrameJobList::InsertSlot(const Poolable& job, std::uint32_t position) {
    if ((_used + 1) * 2 > _slots.size()) {
        Grow();
    }
    const std::size_t mask = _slots.size() - 1;
    std::size_t at = Probe(job.owner(), job.operation());
    while (_slots[at].owner != nullptr) {
        at = (at + 1) & mask;
    }
    _slots[at] = Slot{job.owner(), job.operation(), position};
    ++_used;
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
    if (Slot* slot = FindSlot(job)) {
        // An owner freed while its job was held may have left its address to a new one.
        if (!_entries[slot->position].job.ownerGone()) {
            return false;
        }
        RemoveAt(slot->position);
    }
    InsertSlot(job, static_cast<std::uint32_t>(_entries.size()));
    _entries.push_back(Entry{job, true});
    ++_live;
    return true;
}

bool FrameJobList::Release(const Poolable& job) {
    Slot* slot = FindSlot(job);
    if (slot == nullptr) {
        return false;
    }
    RemoveAt(slot->position);
    return true;
}

void FrameJobList::RemoveAt(std::size_t position) {
    Entry& entry = _entries[position];
    if (!entry.held) {
        return;
    }
    if (Slot* slot = FindSlot(entry.job)) {
        EraseSlot(*slot);
    }
    entry.held = false;
    --_live;
    ++_empty;
    if (_passing) {
        // The job may be the one running: its state goes when the pass closes the list up.
        return;
    }
    if (_live == 0) {
        _entries.clear();
        _empty = 0;
        return;
    }
    while (!_entries.empty() && !_entries.back().held) {
        _entries.pop_back();
        --_empty;
    }
}

void FrameJobList::RunPass() {
    _passing = true;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].held) {
            continue;
        }
        bool again = false;
        if (!_entries[i].job.ownerGone()) {
            try {
                again = _entries[i].job();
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
        _entries.clear();
        _empty = 0;
        return;
    }
    std::size_t write = 0;
    for (std::size_t read = 0; read < _entries.size(); ++read) {
        if (!_entries[read].held) {
            continue;
        }
        if (write != read) {
            _entries[write] = std::move(_entries[read]);
            FindSlot(_entries[write].job)->position = static_cast<std::uint32_t>(write);
        }
        ++write;
    }
    _entries.resize(write);
    _empty = 0;
}

void FrameJobList::Clear() {
    _entries.clear();
    _slots.clear();
    _used = 0;
    _live = 0;
    _empty = 0;
}

} // namespace Tamboro::Tools
