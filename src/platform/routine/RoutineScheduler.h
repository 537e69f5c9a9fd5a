#pragma once

#include "platform/routine/RoutineEntry.h"
#include "platform/time/Clock.h"

#include <vector>

namespace platform {

/// Runs every started routine: the timed and predicate waits in the frame's routine phase, the
/// end-of-frame waits after drawing. A routine is stopped at its next suspension when asked to stop
/// while it runs.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Runs the first step now. The owner, when given, ends the routine when it is gone.
    RoutineHandle Start(Routine routine, Object* owner);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Object* owner);
    void StopEverything();

    void RunFramePhase();
    void RunEndOfFrame();

    std::size_t count() const { return _entries.size(); }
    const Clock& clock() const { return _clock; }

private:
    void Resume(RoutineEntry& entry);
    void Finish(RoutineEntry& entry);
    void Sweep();

    const Clock& _clock;
    std::vector<std::shared_ptr<RoutineEntry>> _entries;
};

} // namespace platform
