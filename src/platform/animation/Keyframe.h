#pragma once

#include <vector>

namespace platform {

/// How a curve runs from one key to the next: held, straight, or a cubic through the tangents.
enum class KeyframeMode { Constant, Linear, Smooth };

/// One key of a clip curve; the mode and out-tangent shape the segment that leaves it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    KeyframeMode mode = KeyframeMode::Smooth;
};

/// Value of keys sorted by time; before the first and after the last key the end values hold.
float EvaluateKeyframes(const std::vector<Keyframe>& keys, float time);

} // namespace platform
