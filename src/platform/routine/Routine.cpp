/*
 * Owns coroutine frames and records in a RoutineEntry what a suspended routine waits for, so the
 * scheduler can resume it. A nested routine shares its caller's entry and hands control back to
 * the caller when it ends. The entry is marked done when the outermost routine ends or an
 * exception escapes.
 */
#include "platform/routine/Routine.h"

#include "platform/log/Log.h"
#include "platform/routine/RoutineEntry.h"
#include "platform/routine/RoutineScheduler.h"

#include <exception>

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

// Returning inner starts it at once without growing the stack. Through the shared entry, a wait
// inside inner records inner's own handle as the one to resume.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle outer) noexcept {
    inner.promise().entry = outer.promise().entry;
    inner.promise().continuation = outer;
    return inner;
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle finished) noexcept {
    auto& promise = finished.promise();
    // An exception in a nested routine has already set done, so its caller is not resumed and the
    // whole chain ends.
    if (promise.continuation && promise.entry != nullptr && !promise.entry->done) {
        return promise.continuation;
    }
    if (promise.entry != nullptr) {
        promise.entry->done = true;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    try {
        // Rethrown only to learn its type; it is caught again here.
        throw;
    } catch (const std::exception& error) {
        what = error.what();
    } catch (...) {
    }
    std::string owner;
    if (entry != nullptr && entry->owner) {
        owner = " on " + entry->owner->name();
    }
    Log::Error("routine" + owner + " stopped by an exception: " + what);
    if (entry != nullptr) {
        entry->done = true;
    }
}

bool RoutineHandle::IsRunning() const {
    const auto current = _entry.lock();
    return current && !current->done && !current->stopRequested;
}

void RoutineEntry::Suspend(std::coroutine_handle<> step, Wait kind) {
    current = step;
    wait = kind;
    frame = scheduler->clock().frameCount();
}

void WaitForNextFrame::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().entry->Suspend(handle, RoutineEntry::Wait::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle handle) const noexcept {
    auto* entry = handle.promise().entry;
    // Suspend fills the common fields; at time 10.0, waiting 0.5 seconds then gives a wakeTime of
    // 10.5.
    entry->Suspend(handle, RoutineEntry::Wait::Seconds);
    entry->wakeTime = entry->scheduler->clock().time() + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(Routine::Handle handle) {
    auto* entry = handle.promise().entry;
    entry->Suspend(handle, RoutineEntry::Wait::Until);
    entry->predicate = std::move(_predicate);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle handle) const noexcept {
    handle.promise().entry->Suspend(handle, RoutineEntry::Wait::EndOfFrame);
}

} // namespace platform
