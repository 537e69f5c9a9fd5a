/*
 * Fires the triggers of a list one after another, whether the list holds records, raw pointers or
 * shared pointers.
 */
#include "animation/AnimationTrigger_Extensions.h"

namespace Tamboro::Tools {

// Needs a mutable list, because the first firing resolves each record in place.
void AnimationTrigger_Extensions::Play(std::vector<AnimationTrigger>& triggers) {
    for (AnimationTrigger& trigger : triggers) {
        trigger.Play();
    }
}

void AnimationTrigger_Extensions::Play(const std::vector<AnimationTrigger*>& triggers) {
    for (AnimationTrigger* trigger : triggers) {
        if (trigger != nullptr) {
            trigger->Play();
        }
    }
}

void AnimationTrigger_Extensions::Play(const std::vector<std::shared_ptr<AnimationTrigger>>& triggers) {
    for (const auto& trigger : triggers) {
        if (trigger != nullptr) {
            trigger->Play();
        }
    }
}

} // namespace Tamboro::Tools
