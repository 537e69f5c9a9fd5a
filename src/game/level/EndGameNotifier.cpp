#include "game/level/EndGameNotifier.h"

#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {
namespace {

const auto registration =
    platform::RegisterClass<EndGameNotifier, platform::Behaviour>("Tamboro.ZibboGloomfen.EndGameNotifier");

} // namespace

// The run through the levels is kept by the level loader, which does not exist yet: until it does,
// the end of the game is only logged.
void EndGameNotifier::Awake() {
    platform::Log::Message("the run through the game has ended");
}

} // namespace Tamboro::ZibboGloomfen
