/*
 * Finds the two keys around a time by binary search and interpolates between them in the earlier
 * key's mode; the search needs keys sorted by time.
 */
#include "platform/animation/Keyframe.h"

#include <algorithm>

namespace platform {

float EvaluateKeyframes(const std::vector<Keyframe>& keys, float time) {
    if (keys.empty()) {
        return 0.0f;
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // The checks above leave a time strictly between the first and last key, so next is a real key
    // and has one before it.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& to = *next;
    const Keyframe& from = *(next - 1);
    const float span = to.time - from.time;
    if (span <= 0.0f || from.mode == KeyframeMode::Constant) {
        return from.value;
    }
    const float s = (time - from.time) / span;
    if (from.mode == KeyframeMode::Linear) {
        return from.value + (to.value - from.value) * s;
    }
    // Cubic Hermite: tangents are slopes per second, so they scale with the segment's span.
    const float s2 = s * s;
    const float s3 = s2 * s;
    // With values 0 and 10, flat tangents and s at 0.25, the later key weighs 0.15625 and the
    // result is 1.5625.
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * span * from.outTangent +
           (-2 * s3 + 3 * s2) * to.value + (s3 - s2) * span * to.inTangent;
}

} // namespace platform
