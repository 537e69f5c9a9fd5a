#pragma once

#include "animation/Selector.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"
#include "ui/transition/Transition.h"

#include <vector>

namespace Tamboro::Tools {

/// Fires its selectors once when it starts, every time it is enabled, or on every raise of one
/// state of the scene transition while it lives (by default when the transition has opened).
class CinematicEvent : public platform::Behaviour {
public:
    enum class LaunchType { Awake = 0, Transition = 1, Enable = 2 };

    CinematicEvent() = default;
    CinematicEvent(const CinematicEvent& other) = default;

    LaunchType typeLaunch = LaunchType::Awake;
    Transition::TransitionState stateTransition = Transition::TransitionState::Open;
    std::vector<Selector> onAwake;

    void LaunchCinematic();

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Running {
        int subscription = 0;
    };

    platform::RunState<Running> _run;
};

} // namespace Tamboro::Tools
