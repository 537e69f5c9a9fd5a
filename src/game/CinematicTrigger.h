#pragma once

#include "game/TriggerInteraction.h"
#include "game/TriggerSelection.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"
#include "ui/transition/Transition.h"

#include <vector>

namespace Tamboro::ZibboGloomfen {

/// Fires an event list when its scene starts, or on every raise of one state of the scene
/// transition while it lives (by default when the transition has opened).
class CinematicTrigger : public platform::Behaviour {
public:
    enum class LaunchType { Awake = 0, Transition = 1 };

    CinematicTrigger() = default;
    CinematicTrigger(const CinematicTrigger& other) = default;

    LaunchType typeLaunch = LaunchType::Awake;
    Tools::Transition::TransitionState stateTransition = Tools::Transition::TransitionState::Open;
    std::vector<TriggerSelection> onAwake;

    void LaunchCinematic();

    void Start() override;
    void OnDestroy() override;

private:
    struct Running {
        int subscription = 0;
    };

    platform::RunState<Running> _run;
};

} // namespace Tamboro::ZibboGloomfen
