#pragma once

#include <glm/glm.hpp>

namespace platform {

/// The size of what is drawn into, in pixels: the window's drawable area, or the offscreen surface.
/// The drawing backend sets it each frame before anything is drawn.
class Screen {
public:
    static int width();
    static int height();
    static glm::vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    static void SetSize(int width, int height);
    /// Dots per inch of the display; the reference where the display does not say.
    static constexpr float ReferenceDpi = 96.0f;
    static float dpi();
    static void SetDpi(float dpi);
};

} // namespace platform
