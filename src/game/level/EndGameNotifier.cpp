/*
 * Passes the end of the run to BackgroundLoader::EndGame as soon as the component wakes, then logs
 * it; it keeps no state of its own.
 */
#include "game/level/EndGameNotifier.h"

#include "game/TypeRegistrations.h"
#include "game/level/BackgroundLoader.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void RegisterEndGameNotifierTypes() {
    platform::RegisterClass<EndGameNotifier, platform::Behaviour>("Tamboro.ZibboGloomfen.EndGameNotifier");
}

void EndGameNotifier::Awake() {
    BackgroundLoader::EndGame();
    platform::Log::Message("the run through the game has ended");
}

} // namespace Tamboro::ZibboGloomfen
