#pragma once

#include "game/level/LevelData.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <string>

namespace Tamboro::ZibboGloomfen {

/// What scene buttons and scene events use to start a load: the whole game, one level, the last
/// level again, or the level map (or another scene named in `selectionLevel`).
class LoadLevel : public platform::Behaviour {
public:
    enum class Action { Game = 0, Level = 1, Reload_Level = 2, Selection = 3, Nothing = 5 };

    LoadLevel() = default;
    LoadLevel(const LoadLevel& other) = default;

    platform::Ref<LevelData> levelsToLoad;
    /// The level map overwrites it from the level's status.
    Action toDo = Action::Game;
    /// Seconds before the transition closes.
    float delayTransition = 0.0f;
    int transitionSelect = 0;
    /// The level before the one this loads; -1 for the first.
    int loadFrom = -1;
    std::string selectionLevel = "0_Menu_LevelSelection";

    void OnClickEvent();
};

} // namespace Tamboro::ZibboGloomfen
