#pragma once

#include <vector>

namespace platform {

/// How a key's value travels to the next key.
enum class TangentMode {
    /// Holds the key's value until the next key.
    Constant,
    /// A straight line to the next key; tangents are ignored.
    Linear,
    /// A cubic Hermite spline through both keys with this key's outTangent and the next key's
    /// inTangent (slopes in value per unit of time).
    Smooth,
};

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    TangentMode mode = TangentMode::Smooth;

    bool operator==(const Keyframe&) const = default;
};

/// A scalar curve of keyframes sorted by time. Between two keys the left key's mode decides the
/// shape; before the first key and after the last the curve holds their values. An empty curve is
/// 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1) with flat tangents at both ends: slow, fast, slow.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    /// Inserts in time order (after keys of the same time); returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    /// Time of the first and of the last key; 0 for an empty curve.
    float startTime() const;
    float endTime() const;

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace platform
