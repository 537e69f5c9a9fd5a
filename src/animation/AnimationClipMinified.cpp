/*
 * Moves, scales and turns one transform by curves sampled at a normalised time. Capture takes the
 * values a run starts from, ApplyAt and ApplyLast both go through Apply with their own way of
 * sampling a curve, and Restore writes the captured values back. The clip keeps no state of a run,
 * so the caller holds the Start, and its numbers fit only the space the clip had when they were
 * captured. EasyUpdate needs no Capture: it works out the progress from a time and takes the start
 * values as arguments.
 */
#include "animation/AnimationClipMinified.h"

#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

#include <cmath>

namespace Tamboro::Tools {

AnimationClipMinified::Start AnimationClipMinified::Capture(const platform::Transform& target) const {
    if (isWorld()) {
        return {target.position(), target.eulerAngles(), target.lossyScale()};
    }
    return {target.localPosition(), target.localEulerAngles(), target.localScale()};
}

void AnimationClipMinified::SetScale(platform::Transform& target, const glm::vec3& value) const {
    if (!isWorld()) {
        target.SetLocalScale(value);
        return;
    }
    // Set away from the parent, so the value is the world scale, then put back under it.
    platform::Transform* parent = target.parent();
    // Read before detaching, since coming back under the parent does not by itself give the object
    // its old place among the siblings.
    const int sibling = target.GetSiblingIndex();
    target.SetParent(nullptr, true);
    target.SetLocalScale(value);
    target.SetParent(parent, true);
    if (parent != nullptr) {
        target.SetSiblingIndex(sibling);
    }
}

// Channels the clip does not animate are written too, so whatever else changed them since Capture
// is undone as well.
void AnimationClipMinified::Restore(platform::Transform& target, const Start& start) const {
    if (isWorld()) {
        target.SetPosition(start.position);
        target.SetEulerAngles(start.rotation);
    } else {
        target.SetLocalPosition(start.position);
        target.SetLocalEulerAngles(start.rotation);
    }
    SetScale(target, start.scale);
}

// `value` turns a curve into a vector, which lets one body serve both a sampled time and the last
// keys. With a start x of 5 and a curve value of 0.5, a relative clip sets 5.5 and a forced one
// 0.5.
template <class Value>
void AnimationClipMinified::Apply(platform::Transform& target, const Start& start, Value&& value) const {
    const bool relative = isRelative();
    if (position.isUse) {
        const glm::vec3 at = (relative ? start.position : glm::vec3(0.0f)) + value(position.curve);
        if (isWorld()) {
            target.SetPosition(at);
        } else {
            target.SetLocalPosition(at);
        }
    }
    // A relative scale is added, not multiplied: a start of 2 and a curve value of 0.5 give 2.5,
    // and a curve at 0 leaves the scale as it was.
    if (scale.isUse) {
        SetScale(target, (relative ? start.scale : glm::vec3(0.0f)) + value(scale.curve));
    }
    if (rotation.isUse) {
        const glm::vec3 angles = (relative ? start.rotation : glm::vec3(0.0f)) + value(rotation.curve);
        if (isWorld()) {
            target.SetEulerAngles(angles);
        } else {
            target.SetLocalEulerAngles(angles);
        }
    }
}

void AnimationClipMinified::ApplyAt(platform::Transform& target, float progress, const Start& start) const {
    Apply(target, start, [progress](const AnimationCurveV3& curve) { return curve.Evaluate(progress); });
}

void AnimationClipMinified::ApplyLast(platform::Transform& target, const Start& start) const {
    Apply(target, start, [](const AnimationCurveV3& curve) { return curve.LastPosition(); });
}

void AnimationClipMinified::EasyUpdate(platform::Transform& target, const AnimationClipMinified& clip,
                                       float time, const glm::vec3& cachedPosition,
                                       const glm::vec3& cachedRotation, const glm::vec3& cachedScale) {
    if (clip.duration <= 0.0f) {
        return;
    }
    float t = time / clip.duration;
    // Only the fraction of the pass counts here: 2.5 s of a 1 s clip gives 0.5, and a time of
    // -0.25 s gives 0.75.
    if (clip.loop != ELoop::None) {
        t -= std::floor(t);
    } else if (t >= 1.0f) {
        // A finished clip either leaves the target as the last call set it or goes back to the
        // curves' values at 0.
        if (!clip.goBackToFirstFrameAtEnd) {
            return;
        }
        t = 0.0f;
    }
    clip.ApplyAt(target, t,
                 {cachedPosition, cachedRotation, clip.isRelative() ? cachedScale : glm::vec3(0.0f)});
}

void RegisterAnimationClipMinifiedTypes() {
    using Clip = AnimationClipMinified;
    platform::RegisterEnum<Clip::ELoop>(
        "Tamboro.Tools.AnimationClipMinified.ELoop",
        {{"None", Clip::ELoop::None}, {"PingPong", Clip::ELoop::PingPong}, {"Loop", Clip::ELoop::Loop}});
    // isRelative compares the enum's number with 2, so both relative spaces have to stay below the
    // forced ones.
    platform::RegisterEnum<Clip::ESpace>("Tamboro.Tools.AnimationClipMinified.ESpace",
                                         {{"Relatif_World", Clip::ESpace::Relatif_World},
                                          {"Relatif_Local", Clip::ESpace::Relatif_Local},
                                          {"Force_World", Clip::ESpace::Force_World},
                                          {"Force_Local", Clip::ESpace::Force_Local}});
    platform::RegisterRecord<AnimationCurveV3>("Tamboro.Tools.AnimationCurveV3")
        .Field("_curves", &AnimationCurveV3::_curves);
    platform::RegisterRecord<Vector3OverWrite>("Tamboro.Tools.Vector3OverWrite")
        .Field("isUse", &Vector3OverWrite::isUse)
        .Field("curve", &Vector3OverWrite::curve);
    platform::RegisterRecord<CurveByName>("Tamboro.Tools.CurveByName")
        .Field("name", &CurveByName::name)
        .Field("curve", &CurveByName::curve);
    platform::RegisterClass<Clip, platform::DataAsset>("Tamboro.Tools.AnimationClipMinified")
        .Field("position", &Clip::position)
        .Field("rotation", &Clip::rotation)
        .Field("scale", &Clip::scale)
        .Field("customCurve", &Clip::customCurve)
        .Field("duration", &Clip::duration)
        .Field("loop", &Clip::loop)
        .Field("space", &Clip::space)
        .Field("goBackToFirstFrameAtEnd", &Clip::goBackToFirstFrameAtEnd)
        .Field("resetToInitialStateWhenAborted", &Clip::resetToInitialStateWhenAborted);
}

} // namespace Tamboro::Tools
