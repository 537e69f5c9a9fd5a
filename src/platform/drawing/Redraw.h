#pragma once

namespace platform {

/// The drawing's plain "something changed" signal. The world's renderers need not raise it: a frame
/// is compared with the last by what they emit. Whatever changes the screen in another way (an
/// interface drawn over the world, pixels changed in place, a window uncovered, a frame to read
/// back) raises it, and the next frame is drawn whole.
class Redraw {
public:
    static void Request();
    /// Whether a request came since the last call; clears it.
    static bool Take();
};

} // namespace platform
