#pragma once

#include "animation/AnimationMinifiedContainer.h"
#include "animation/AnimationMinifiedPlayer.h"
#include "animation/ControllerOf.h"

namespace Tamboro::Tools {

/// A controller of minified clips. With `onlyLastOneInstance`, one run at a time: playing the
/// same container again restarts its run, playing another aborts it.
class AnimationMinifiedController final
    : public ControllerOf<AnimationMinifiedContainer, AnimationMinifiedPlayer> {
public:
    AnimationMinifiedController() = default;
    AnimationMinifiedController(const AnimationMinifiedController& other) = default;

    bool onlyLastOneInstance = false;

    void AddPlayer(const std::string& id, std::shared_ptr<AnimationMinifiedPlayer> player) override;
};

} // namespace Tamboro::Tools
