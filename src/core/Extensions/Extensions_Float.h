/*
 * Compares two floats by their absolute, not relative, difference.
 */
#pragma once

#include <cmath>

namespace Tamboro::Tools::Extensions::Extensions_Float {

inline bool NearlyEquals(float a, float b, float diff = 0.0001f) {
    // Equal infinities need the first test, because their difference is NaN.
    return a == b || std::fabs(a - b) < diff;
}

} // namespace Tamboro::Tools::Extensions::Extensions_Float
