#pragma once

#include "platform/math/Color.h"

#include <vector>

namespace platform {

struct GradientKey {
    float time = 0.0f;
    Color color;
};

/// Colours along a normalised time, straight between keys; held before the first key and after
/// the last. Without keys it is white, so multiplying by it changes nothing.
struct ColorGradient {
    std::vector<GradientKey> keys;

    Color Evaluate(float time) const;
};

} // namespace platform
