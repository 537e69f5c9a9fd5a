#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/object/Behaviour.h"

namespace Tamboro::ZibboGloomfen {

/// The menu's play button: starts the whole game, or goes back to a run in progress.
class MenuLaunchGame : public platform::Behaviour {
public:
    MenuLaunchGame() = default;
    MenuLaunchGame(const MenuLaunchGame& other) = default;

    platform::SceneEvent onFullGame;
    platform::SceneEvent onResumeGame;

    void OnClick();
};

} // namespace Tamboro::ZibboGloomfen
