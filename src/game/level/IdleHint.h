#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"

#include <string>

namespace Tamboro::ZibboGloomfen {

/// Shows a child who has stopped tapping what can be tapped: after `delay` seconds without a
/// press, every hiding spot not yet revealed gets `triggerId` fired on its interactions (in the
/// levels, a wiggle), again every `interval` seconds until the next press.
class IdleHint : public platform::Behaviour {
public:
    float delay = 7.0f;
    float interval = 5.0f;
    std::string triggerId = "hint";

    void Update() override;
    /// Wiggles the untried spots now.
    void Hint();

    /// Hints given since the level started.
    int hintsGiven() const { return _state->hints; }

private:
    struct State {
        float idle = 0.0f;
        int hints = 0;
    };

    platform::RunState<State> _state;
};

} // namespace Tamboro::ZibboGloomfen
