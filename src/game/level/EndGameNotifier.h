#pragma once

#include "platform/object/Behaviour.h"

namespace Tamboro::ZibboGloomfen {

/// Placed in the end scene: when it wakes, the run through the whole game is over.
class EndGameNotifier : public platform::Behaviour {
public:
    void Awake() override;
};

} // namespace Tamboro::ZibboGloomfen
