#pragma once

#include "game/GameStatesData.h"

namespace Tamboro::ZibboGloomfen {

/// The state table the game uses, with the three states scenes switch between by number.
class MainStates : public GameStatesData {
public:
    enum class MainStatesEnum { Game = 0, Menu = 1, Cinematic = 2 };

    MainStates() = default;
    MainStates(const MainStates& other) = default;

    /// Changes the game's state to the table's id for the value; a value the table has no id for
    /// is logged and changes nothing.
    void SetState(MainStatesEnum nextState);
};

} // namespace Tamboro::ZibboGloomfen
