#pragma once

namespace Tamboro::Tools::Property {

/// A stored range (min, max) inside outer limits (limitMin, limitMax) used for pitches, volumes
/// and random picks.
struct MinMaxSlider {
    float limitMin = 0.0f;
    float limitMax = 1.0f;
    float min = 0.0f;
    float max = 1.0f;
    bool reverseSlider = false;

    /// min + clamp(t, 0, 1) * (max - min).
    float Evaluate(float t) const;
    /// Uniform in [min, max], both ends included.
    float Random() const;
    /// Where t lies between the limits, 0 at limitMin and 1 at limitMax; reversed (1 at limitMin,
    /// 0 at limitMax) when reverseSlider is set. Limits that are equal give 0.
    float NormalizedValue(float t) const;
};

} // namespace Tamboro::Tools::Property
