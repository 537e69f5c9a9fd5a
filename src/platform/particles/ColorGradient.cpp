/*
 * Looks up the colour at a given time by finding the two keys around it and blending each channel,
 * alpha included, in a straight line.
 */
#include "platform/particles/ColorGradient.h"

namespace platform {

Color ColorGradient::Evaluate(float time) const {
    if (keys.empty()) {
        return Color::white();
    }
    if (time <= keys.front().time) {
        return keys.front().color;
    }
    // Takes the first key at or after the time, so keys must be in ascending order.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const GradientKey& after = keys[i];
        if (time <= after.time) {
            const GradientKey& before = keys[i - 1];
            const float span = after.time - before.time;
            // Between keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
            const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
            const Color& a = before.color;
            const Color& b = after.color;
            return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                    a.a + (b.a - a.a) * t};
        }
    }
    return keys.back().color;
}

} // namespace platform
