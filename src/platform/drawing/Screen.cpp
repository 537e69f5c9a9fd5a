/*
 * Holds the drawing target's size and density in file-level variables, which keep their starting
 * values until a setter is called.
 */
#include "platform/drawing/Screen.h"

#include <algorithm>

namespace platform {
namespace {

int screenWidth = 1280;
int screenHeight = 720;
float screenDpi = Screen::ReferenceDpi;

} // namespace

int Screen::width() {
    return screenWidth;
}

int Screen::height() {
    return screenHeight;
}

// Sides are held to at least 1, so dividing by one never divides by zero.
void Screen::SetSize(int width, int height) {
    screenWidth = std::max(1, width);
    screenHeight = std::max(1, height);
}

float Screen::dpi() {
    return screenDpi;
}

void Screen::SetDpi(float dpi) {
    screenDpi = dpi > 0.0f ? dpi : ReferenceDpi;
}

} // namespace platform
