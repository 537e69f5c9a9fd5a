/*
 * Moves an object's animation to a random point, either on enabling or through the registered
 * operation. An Animator takes precedence; the ClipPlayer is looked for only when there is none.
 */
#include "animation/RandomStartAnimation.h"

#include "animation/TypeRegistrations.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Random.h"

namespace Tamboro::Tools {

void RegisterRandomStartAnimationTypes() {
    platform::RegisterClass<RandomStartAnimation, platform::Behaviour>("Tamboro.Tools.RandomStartAnimation")
        .Field("PlayOnWake", &RandomStartAnimation::PlayOnWake)
        .Operation("PlayCurrentAnimationAtRandomTime",
                   &RandomStartAnimation::PlayCurrentAnimationAtRandomTime);
}

void RandomStartAnimation::OnEnable() {
    if (PlayOnWake) {
        PlayCurrentAnimationAtRandomTime();
    }
}

void RandomStartAnimation::PlayCurrentAnimationAtRandomTime() {
    if (auto* animator = GetComponent<platform::Animator>()) {
        const int state = animator->GetCurrentAnimatorStateInfo(0).fullPathHash;
        // Passing the hash of the state already current restarts that same state at another point.
        // The time is a fraction, so 0.5 starts it halfway.
        animator->Play(state, -1, platform::Random::Range(0.1f, 1.0f));
        return;
    }
    if (auto* player = GetComponent<platform::ClipPlayer>()) {
        if (const platform::AnimationClip* clip = player->clip.get()) {
            // Here the time is absolute, not a fraction: a clip of length 2 gets a value between 0
            // and 2.
            player->SetTime(platform::Random::Range(0.0f, clip->length));
        }
    }
}

} // namespace Tamboro::Tools
