#pragma once

#include "animation/Selector.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"

#include <vector>

namespace Tamboro::Tools {

/// Fires selectors on three states of the transition: closing, closed (the load begins) and
/// opening.
class OnTransition : public platform::Behaviour {
public:
    OnTransition() = default;
    OnTransition(const OnTransition& other) = default;

    std::vector<Selector> onClosing;
    std::vector<Selector> onLoading;
    std::vector<Selector> onOpening;

    void Awake() override;
    void OnDestroy() override;

private:
    struct Running {
        int subscription = 0;
    };

    platform::RunState<Running> _run;
};

} // namespace Tamboro::Tools
