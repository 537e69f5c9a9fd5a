#pragma once

#include "animation/AnimationTrigger.h"
#include "animation/DataEnum_Animation.h"
#include "core/MonoSingleton.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"
#include "platform/ui/NavigationBlock.h"
#include "ui/transition/TransitionStateEvent.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Animator;
struct UnloadedScene;
} // namespace platform

namespace Tamboro::Tools {

/// Covers the screen, loads scenes or runs an action under the cover, and uncovers it, raising
/// its state event all along: the clock of music fades, environment switches, cinematics and
/// the level map. One runs at a time; requests made meanwhile are refused.
class Transition : public MonoSingleton<Transition> {
public:
    enum class TransitionState {
        Closed = 0,
        Closing = 1,
        Loaded = 2,
        Open = 3,
        Opening = 4,
        PreOpening = 5,
        PreClosing = 6,
        PreLoading = 7,
        Loading = 8
    };

    Transition() = default;
    Transition(const Transition& other) = default;

    /// Minimum time of a scene load, from the end of the closing to Loaded.
    float delay = 1.5f;
    /// Fired to close; its target's state machine is the one watched when closing and opening.
    DataEnum_Animation inTrigger;
    DataEnum_Animation outTrigger;
    /// Fired first on every closing; its delay carries the variant number.
    AnimationTrigger transitionSelect;
    TransitionStateEvent transitionEvent;

    /// Loads the scenes under the cover: the first replaces every loaded scene, the others are
    /// added. A scene that cannot be loaded is logged and passed over; the cover opens anyway.
    void LoadSceneByName_Transition(const std::vector<std::string>& names, std::function<bool()> waitFor = {},
                                    float preDelay = 0.0f, bool shouldStayEnabled = false);
    void LoadSceneByName_Transition(const std::string& name, std::function<bool()> waitFor = {},
                                    float preDelay = 0.0f, bool shouldStayEnabled = false);
    /// The scene at that position of the build list, by its name.
    void LoadSceneByID_Transition(int id, std::function<bool()> waitFor = {}, float preDelay = 0.0f,
                                  bool shouldStayEnabled = false);
    /// Covers the screen, runs `transitionHalf`, waits for `waitFor`, uncovers, runs `transitionOver`.
    void InOutTransition(std::function<void()> transitionHalf, std::function<bool()> waitFor,
                         std::function<void()> transitionOver);
    /// The same, covered until `waitForTime` seconds after the call (closing included).
    void InOutTransition(std::function<void()> transitionHalf, float waitForTime,
                         std::function<void()> transitionOver);
    /// The cover effect's routine, unstarted, for callers that run it themselves.
    platform::Routine InOut(std::function<void()> transitionHalf, std::function<bool()> waitFor,
                            std::function<void()> transitionOver);
    platform::Routine InOut(std::function<void()> transitionHalf, float waitForTime,
                            std::function<void()> transitionOver);
    /// Picks the variant of the next closing and opening.
    void SetTransition(int num);
    /// Stops a running transition and hides the cover.
    void AbortAll();

    /// A transition is running.
    bool loading() const { return _run->loading; }
    bool shouldStayEnabled() const { return _run->shouldStayEnabled; }
    /// The state machine watched for the closing and opening; null without one.
    platform::Animator* watchedAnimator();

    /// A running transition is not closed with the environment it was found in: it moves to the
    /// current one, so the cover always opens.
    void OnClose() override;
    /// Deactivated, the run stops and the keys are let go.
    void OnDisable() override;
    /// A covering, loading or uncovering run is followed at the full frame rate.
    void Update() override;

protected:
    void Init() override;
    void Deinit() override;

private:
    struct Running {
        float preDelay = 0.0f;
        bool shouldStayEnabled = false;
        bool loading = false;
        platform::RoutineHandle coroutine;
        /// Handles of the scenes loaded when the current load began and not yet unloaded.
        std::vector<int> scenesToUnload;
        int unloadListener = 0;
        /// Length of the closing or opening animation that was last started.
        float animationLength = 0.0f;
        /// Held from the start of the closing until the cover is open: keys reach nothing under it.
        platform::NavigationBlock keys;
    };

    void Raise(TransitionState state);
    platform::Routine Closing();
    platform::Routine Opening();
    /// Fires the trigger, waits for the watched state machine to move and notes how long the
    /// animation it moved into lasts.
    platform::Routine Move(DataEnum_Animation& trigger);
    /// The watched state machine left the state it was in, or is blending out of it.
    bool HasMoved(int remembered);
    platform::Routine LoadRoutine(std::vector<std::string> names, std::function<bool()> waitFor);
    platform::Routine CoverRoutine(std::function<void()> transitionHalf, std::function<bool()> waitFor,
                                   std::function<void()> transitionOver);
    void OnSceneUnloaded(const platform::UnloadedScene& scene);
    void Run(platform::Routine routine);

    platform::RunState<Running> _run;
};

/// The argument of one raise of the state event.
struct TransitionEvent {
    Transition::TransitionState state;
};

} // namespace Tamboro::Tools
