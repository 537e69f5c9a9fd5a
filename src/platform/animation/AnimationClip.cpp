#include "platform/animation/AnimationClip.h"

#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace platform {
namespace {

const auto registration = RegisterClass<AnimationClip, DataAsset>("AnimationClip")
                              .Field("length", &AnimationClip::length)
                              .Field("loop", &AnimationClip::loop);

} // namespace

void AnimationClip::Prepare() {
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

} // namespace platform
