#pragma once

#include <glm/glm.hpp>

namespace platform {

/// A colour of four floats, red, green, blue and alpha, each from 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    glm::vec4 ToVector() const { return {r, g, b, a}; }
    static Color FromVector(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
    /// Straight interpolation of every channel, t clamped to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);

    bool operator==(const Color&) const = default;
};

} // namespace platform
