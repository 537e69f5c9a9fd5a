/*
 * A press fires exactly one of the two scene events, chosen from the loader's state at that
 * moment; the button keeps no state of its own.
 */
#include "game/level/MenuLaunchGame.h"

#include "game/TypeRegistrations.h"
#include "game/level/BackgroundLoader.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void RegisterMenuLaunchGameTypes() {
    platform::RegisterClass<MenuLaunchGame, platform::Behaviour>("Tamboro.ZibboGloomfen.MenuLaunchGame")
        .Field("onFullGame", &MenuLaunchGame::onFullGame)
        .Field("onResumeGame", &MenuLaunchGame::onResumeGame)
        .Operation("OnClick", &MenuLaunchGame::OnClick);
}

void MenuLaunchGame::OnClick() {
    // A whole-game run that has finished counts as none, so it starts afresh.
    if (!BackgroundLoader::fullGame() || BackgroundLoader::IsFinished()) {
        onFullGame.Invoke();
    } else {
        onResumeGame.Invoke();
    }
}

} // namespace Tamboro::ZibboGloomfen
