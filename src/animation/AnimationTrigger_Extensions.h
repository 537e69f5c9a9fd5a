#pragma once

#include "animation/AnimationTrigger.h"

#include <memory>
#include <vector>

namespace Tamboro::Tools {

/// Fires lists of trigger records in list order.
class AnimationTrigger_Extensions {
public:
    AnimationTrigger_Extensions() = delete;

    static void Play(std::vector<AnimationTrigger>& triggers);
    /// Absent entries are skipped; the later ones still fire.
    static void Play(const std::vector<AnimationTrigger*>& triggers);
    static void Play(const std::vector<std::shared_ptr<AnimationTrigger>>& triggers);
};

} // namespace Tamboro::Tools
