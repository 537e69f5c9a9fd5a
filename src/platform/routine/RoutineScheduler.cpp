/*
 * Drives coroutines from start to end through one record per routine. Start makes the record, runs
 * the first step and returns a weak handle; later steps go through Resume, called by RunFramePhase
 * for frame, time and predicate waits and by RunEndOfFrame for end-of-frame waits. Stopping a
 * routine that is mid-step only sets a flag, and the code that was running it calls Finish once
 * control is back. Finished records stay in _entries until Sweep, so finishing one inside a loop
 * does not shift the indices.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

namespace platform {

RoutineScheduler::RoutineScheduler(const Clock& clock) : _clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Object* owner) {
    if (!routine.valid()) {
        return {};
    }
    auto entry = std::make_shared<RoutineEntry>();
    entry->scheduler = this;
    entry->owner = owner;
    // Tells a routine started without an owner from one whose owner has gone, as both have an
    // empty owner reference.
    entry->owned = owner != nullptr;
    entry->root = std::move(routine);
    entry->root.handle().promise().entry = entry.get();
    entry->current = entry->root.handle();
    entry->frame = _clock.frameCount();
    _entries.push_back(entry);
    RoutineHandle handle(entry);
    Resume(*entry);
    return handle;
}

void RoutineScheduler::Resume(RoutineEntry& entry) {
    entry.running = true;
    entry.wait = RoutineEntry::Wait::Running;
    entry.current.resume();
    entry.running = false;
    if (entry.done || entry.stopRequested) {
        Finish(entry);
    }
}

// done is set first, so a Stop made from a destructor in the frame returns at once. The predicate
// goes before the frame, whose locals it may refer to.
void RoutineScheduler::Finish(RoutineEntry& entry) {
    entry.done = true;
    entry.predicate = nullptr;
    entry.root = Routine{};
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    const auto entry = handle.entry();
    if (!entry || entry->done) {
        return;
    }
    entry->stopRequested = true;
    if (!entry->running) {
        Finish(*entry);
    }
}

void RoutineScheduler::StopAll(const Object* owner) {
    for (const auto& entry : _entries) {
        if (!entry->done && entry->owner.get() == owner) {
            Stop(RoutineHandle(entry));
        }
    }
}

void RoutineScheduler::StopEverything() {
    for (const auto& entry : _entries) {
        Stop(RoutineHandle(entry));
    }
    _entries.clear();
}

void RoutineScheduler::RunFramePhase() {
    const std::int64_t frame = _clock.frameCount();
    const double now = _clock.time();
    // Taken once, so routines started during this pass are not visited until a later one.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied: a step may start routines, which can move the vector's storage.
        const std::shared_ptr<RoutineEntry> entry = _entries[i];
        // A record stamped with frame 10 is passed over in frame 10 and looked at from frame 11
        // on.
        if (entry->done || entry->running || entry->frame >= frame) {
            continue;
        }
        if (entry->owned && !entry->owner) {
            Finish(*entry);
            continue;
        }
        bool ready = false;
        switch (entry->wait) {
        case RoutineEntry::Wait::NextFrame:
            ready = true;
            break;
        case RoutineEntry::Wait::Seconds:
            ready = now >= entry->wakeTime;
            break;
        case RoutineEntry::Wait::Until:
            // Counted as running: a predicate that stops its own routine must not free itself, or
            // the frame it reads, while it is still being called.
            entry->running = true;
            ready = entry->predicate && entry->predicate();
            entry->running = false;
            break;
        case RoutineEntry::Wait::Running:
        case RoutineEntry::Wait::EndOfFrame:
            break;
        }
        if (entry->stopRequested) {
            Finish(*entry);
        } else if (ready && !entry->done) {
            // Cleared before the step runs, because that step may wait on a new predicate kept in
            // the same field.
            entry->predicate = nullptr;
            Resume(*entry);
        }
    }
    Sweep();
}

void RoutineScheduler::RunEndOfFrame() {
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<RoutineEntry> entry = _entries[i];
        // There is no frame check here, so a wait begun in this frame's routine phase ends in the
        // same frame.
        if (entry->done || entry->running || entry->wait != RoutineEntry::Wait::EndOfFrame) {
            continue;
        }
        if (entry->owned && !entry->owner) {
            Finish(*entry);
            continue;
        }
        Resume(*entry);
    }
    Sweep();
}

void RoutineScheduler::Sweep() {
    std::erase_if(_entries, [](const std::shared_ptr<RoutineEntry>& entry) { return entry->done; });
}

} // namespace platform
