/*
 * Blends two colours channel by channel; the factor is clamped first, so t = 1.5 acts as 1.
 */
#include "platform/math/Color.h"

#include <algorithm>

namespace platform {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
            from.a + (to.a - from.a) * k};
}

} // namespace platform
