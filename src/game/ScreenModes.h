#pragma once

#include "animation/GameStatesDatabase.h"

namespace Tamboro::ZibboGloomfen {

/// The game's table of the toolkit's screen modes: a scene that plays a little show to the child
/// (the end's cheer) is watched, and the child's taps on what the toolkit's touch targets carry
/// count only while playing.
class ScreenModes : public Tools::GameStatesDatabase {
public:
    enum class Mode { Playing = 0, Watching = 1 };

    ScreenModes() = default;
    ScreenModes(const ScreenModes& other) = default;

    /// Changes the toolkit's mode to the table's id for the value; a value without an id is
    /// logged and changes nothing.
    void SetMode(Mode mode);
    /// The value of the current mode, or -1 when the current id has none.
    int CurrentMode() const;
};

} // namespace Tamboro::ZibboGloomfen
