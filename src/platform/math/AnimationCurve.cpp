/*
 * Evaluates a scalar curve from keys kept in time order. The constructor sorts its keys and AddKey
 * inserts at the sorted place, which lets Evaluate find a segment by binary search and lets
 * startTime and endTime read just the end keys.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys of equal time stay in the order given, as AddKey also leaves them. Two such
    // keys inside the curve make a jump: from that time on, the later one starts the segment.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so they get slope 0. From (0, 1) to (2, 5) the slope is 4
    // / 2 = 2. Evaluate does not read it in Linear mode.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve(
        {{t0, v0, slope, slope, TangentMode::Linear}, {t1, v1, slope, slope, TangentMode::Linear}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve(
        {{t0, v0, 0.0f, 0.0f, TangentMode::Smooth}, {t1, v1, 0.0f, 0.0f, TangentMode::Smooth}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    if (time <= _keys.front().time) {
        return _keys.front().value;
    }
    // With both ends answered, a time inside the curve has one key at or before it and one after
    // it, which the lookup of next - 1 and next relies on.
    if (time >= _keys.back().time) {
        return _keys.back().value;
    }
    // The first key after time; the segment is [next - 1, next].
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    // The share of the segment already passed: between keys at 2 and 6, time 3 gives 0.25.
    const float s = (time - a.time) / span;
    switch (a.mode) {
    case TangentMode::Constant:
        return a.value;
    case TangentMode::Linear:
        return a.value + (b.value - a.value) * s;
    case TangentMode::Smooth:
        break;
    }
    // The four Hermite weights. Tangents are slopes per unit of time while s runs from 0 to 1,
    // hence their factor span. EaseInOut(0, 0, 1, 10) at 0.25 has h01 = 0.15625 and zero tangents,
    // giving 1.5625; at 0.5 it gives 5.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key with a later time: adding time 1 to keys at 0, 1, 1, 2 returns index 3.
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    const auto inserted = _keys.insert(at, key);
    return static_cast<int>(inserted - _keys.begin());
}

int AnimationCurve::AddKey(float time, float value) {
    // The tangents and mode come from Keyframe's defaults: flat and Smooth.
    return AddKey(Keyframe{time, value});
}

float AnimationCurve::startTime() const {
    return _keys.empty() ? 0.0f : _keys.front().time;
}

float AnimationCurve::endTime() const {
    return _keys.empty() ? 0.0f : _keys.back().time;
}

} // namespace platform
