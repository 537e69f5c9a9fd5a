#pragma once

#include "animation/ControllerOf.h"
#include "audio/FxContainer.h"
#include "audio/FxPlayer.h"

namespace Tamboro::Tools {

/// A controller of pooled effects.
class FxController final : public ControllerOf<FxContainer, FxPlayer> {
public:
    FxController() = default;
    FxController(const FxController& other) = default;
};

} // namespace Tamboro::Tools
