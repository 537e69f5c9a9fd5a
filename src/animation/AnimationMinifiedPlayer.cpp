/*
 * Plays one run of a minified clip on a transform. Hold captures the starting pose and works out
 * the run's length, Updating then adds the frame time to loopProgress and applies the clip at the
 * fraction FrameProgress returns, and Releasing may put the captured pose back. Lifetime,
 * ReleaseCondition and Eval read the same totalDuration, loopProgress and pong, so Hold has to run
 * before they mean anything.
 */
#include "animation/AnimationMinifiedPlayer.h"

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

#include <cmath>

namespace Tamboro::Tools {

float AnimationMinifiedPlayer::Lifetime() const {
    return elements != nullptr && elements->loop != AnimationClipMinified::ELoop::None ? -1.0f
                                                                                       : totalDuration;
}

void AnimationMinifiedPlayer::Hold() {
    if (elements == nullptr) {
        return;
    }
    if (platform::Transform* animated = target.get()) {
        const AnimationClipMinified::Start start = elements->Capture(*animated);
        cachedPosition = start.position;
        cachedRotation = start.rotation;
        cachedScale = start.scale;
    }
    loopProgress = 0.0f;
    // A 2 second clip at scale 1.5 runs 3 seconds. For a looping clip lifetime keeps this value,
    // so ReleaseCondition does not end it.
    totalDuration = lifetime = elements->duration * scale;
    pong = false;
    // ReleaseCondition is already true for such a run, and Updating and Eval test the length first
    // because FrameProgress divides by it.
    if (totalDuration <= 0.0f) {
        platform::Log::Error("the minified clip \"" + elements->name() +
                             "\" has no length at a time scale of " + std::to_string(scale) +
                             ": it ends at once");
    }
    PlayerOf::Hold();
}

float AnimationMinifiedPlayer::FrameProgress() {
    const AnimationClipMinified::ELoop loop = elements->loop;
    if (loop == AnimationClipMinified::ELoop::None && loopProgress > totalDuration) {
        loopProgress = 0.0f;
    } else {
        // With a length of 2, a loopProgress of 2.5 flips pong and wraps to 0.5; the fraction 0.25
        // is returned as 0.75 on a backward pass. A second call in the same frame finds the value
        // wrapped and does not flip again.
        if (loop == AnimationClipMinified::ELoop::PingPong && loopProgress > totalDuration) {
            pong = !pong;
        }
        loopProgress = std::fmod(loopProgress, totalDuration);
    }
    const float progress = loopProgress / totalDuration;
    return pong ? 1.0f - progress : progress;
}

bool AnimationMinifiedPlayer::ReleaseCondition() {
    return totalDuration <= 0.0f || lifetime <= 0.0f;
}

void AnimationMinifiedPlayer::Updating() {
    platform::Transform* animated = target.get();
    if (elements == nullptr || totalDuration <= 0.0f) {
        return;
    }
    loopProgress += platform::Time::deltaTime();
    if (elements->loop == AnimationClipMinified::ELoop::None) {
        lifetime = totalDuration - loopProgress;
        // Past the end the last frame is applied here; with goBackToFirstFrameAtEnd the code falls
        // through and FrameProgress restarts at 0, which gives the first frame.
        if (lifetime < 0.0f && !elements->goBackToFirstFrameAtEnd) {
            if (animated != nullptr) {
                elements->ApplyLast(*animated, Cached());
            }
            return;
        }
    }
    if (animated != nullptr) {
        elements->ApplyAt(*animated, FrameProgress(), Cached());
    }
}

void AnimationMinifiedPlayer::Releasing() {
    platform::Transform* animated = target.get();
    // A run that ends by itself keeps the pose applied last.
    if (IsAborted() && elements != nullptr && elements->resetToInitialStateWhenAborted &&
        animated != nullptr) {
        elements->Restore(*animated, Cached());
    }
}

int AnimationMinifiedPlayer::GetCustomSettingId(const std::string& name) const {
    if (elements == nullptr) {
        return -1;
    }
    for (std::size_t i = 0; i < elements->customCurve.size(); ++i) {
        if (elements->customCurve[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float AnimationMinifiedPlayer::Eval(int customSettingID) {
    // The -1 that GetCustomSettingId returns for an unknown name is caught here too.
    if (elements == nullptr || customSettingID < 0 ||
        customSettingID >= static_cast<int>(elements->customCurve.size())) {
        platform::Log::Error("the minified clip has no custom curve at " + std::to_string(customSettingID));
        return 0.0f;
    }
    const float progress = totalDuration > 0.0f ? FrameProgress() : 0.0f;
    return elements->customCurve[static_cast<std::size_t>(customSettingID)].curve.Evaluate(progress);
}

float AnimationMinifiedPlayer::Eval(const std::string& customSettingName) {
    return Eval(GetCustomSettingId(customSettingName));
}

} // namespace Tamboro::Tools
