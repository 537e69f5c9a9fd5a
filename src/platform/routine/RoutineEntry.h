#pragma once

#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {

class RoutineScheduler;

/// The scheduler's record of one started routine and of what its innermost step waits for.
struct RoutineEntry {
    enum class Wait { Running, NextFrame, Seconds, Until, EndOfFrame };

    RoutineScheduler* scheduler = nullptr;
    Routine root;
    Ref<Object> owner;
    bool owned = false;
    std::coroutine_handle<> current;
    Wait wait = Wait::Running;
    std::int64_t frame = 0;
    double wakeTime = 0.0;
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool done = false;

    /// Called by the awaitables when the innermost step suspends.
    void Suspend(std::coroutine_handle<> step, Wait kind);
};

} // namespace platform
