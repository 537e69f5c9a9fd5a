/*
 * Coroutines that wait out the length of the animator state current at their first step, one of
 * them with an early exit. Both turn the length into a fixed end time, so a later state change
 * does not move it.
 */
#include "animation/AnimatorExtensions.h"

#include "platform/time/Clock.h"

namespace Tamboro::Tools {

platform::Routine AnimatorExtensions::WaitAnimationEnd(platform::Animator* stateMachine, int layerIndex) {
    if (stateMachine == nullptr) {
        co_return;
    }
    const float length = stateMachine->GetCurrentAnimatorStateInfo(layerIndex).length;
    // Started at 10.0 with a length of 1.5, the loop ends on the first frame at 11.5 or later.
    const double end = platform::Time::time() + length;
    while (platform::Time::time() < end) {
        co_await platform::WaitForNextFrame{};
    }
}

platform::Routine AnimatorExtensions::WaitUntilOrAnimationEnd(platform::Animator* stateMachine,
                                                              std::function<bool()> predicate,
                                                              int layerIndex) {
    const float length =
        stateMachine != nullptr ? stateMachine->GetCurrentAnimatorStateInfo(layerIndex).length : 0.0f;
    const double end = platform::Time::time() + length;
    // An empty predicate never ends the wait, which leaves only the time limit; without an
    // animator the length is 0.
    while (!(predicate && predicate()) && platform::Time::time() < end) {
        co_await platform::WaitForNextFrame{};
    }
}

} // namespace Tamboro::Tools
