#pragma once

namespace Tamboro::ZibboGloomfen {

/// The level map's level button's flag that a won level leaves for it: a game was finished, to be
/// counted once for the rating prompts when the map has opened again.
class ButtonStoryStatus {
public:
    static inline bool GameAdded = false;
};

} // namespace Tamboro::ZibboGloomfen
