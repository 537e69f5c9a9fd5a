#pragma once

#include "core/FrameJobList.h"
#include "core/MonoSingleton.h"
#include "core/Poolable.h"
#include "platform/routine/Routine.h"

namespace Tamboro::Tools {

/// Keeps routines running across scene loads and runs the frame jobs: its runner, a routine on
/// the holder's object, calls every held job once in each frame's routine phase until the job
/// returns false. A job that throws is logged and dropped; the others go on in the same pass.
/// When the holder goes (its environment closing, a destroy), the routines it held end with it
/// and the runner moves at once to a new holder, so held jobs miss no frame; the jobs of an
/// engine that is quitting go with it.
class CoroutineHolder : public MonoSingleton<CoroutineHolder> {
public:
    /// Starts the routine on the holder (made on first use), so it outlives its caller's scene.
    /// An empty handle once the application is quitting.
    static platform::RoutineHandle HoldCoroutine(platform::Routine routine);
    /// Adds a job unless an equal one is held; the runner starts with the first job. A null job
    /// is ignored.
    [[gnu::always_inline]] static void HoldPoolable(Poolable job) {
        if (job && (_running || StartRunner())) {
            _enumerators.Hold(std::move(job));
        }
    }
    template <auto Operation, class Owner>
    [[gnu::always_inline]] static void HoldPoolable(const PoolableOf<Operation, Owner>& job) {
        if (job && (_running || StartRunner())) {
            _enumerators.Hold(job);
        }
    }
    /// Removes the held job equal to this one; false when none is held.
    [[gnu::always_inline]] static bool ReleasePoolable(const Poolable& job) {
        return _enumerators.Release(job);
    }
    template <auto Operation, class Owner>
    [[gnu::always_inline]] static bool ReleasePoolable(const PoolableOf<Operation, Owner>& job) {
        return _enumerators.Release(job);
    }

    static const FrameJobList& enumerators() { return _enumerators; }
    static bool running() { return _running; }

    void OnDestroy() override;

protected:
    void Init() override;

private:
    static platform::Routine BaseCoroutine();
    /// False when quitting: no runner will call a job then, and its owner may not outlive the
    /// engine.
    static bool StartRunner();

    static inline FrameJobList _enumerators;
    static inline bool _running = false;
};

} // namespace Tamboro::Tools
