#include "game/level/RefusedLevels.h"

#include "platform/log/Log.h"
#include "platform/services/EngineState.h"

#include <set>

namespace Tamboro::ZibboGloomfen {
namespace {

// This engine's run only: a new start offers the level again, and logs why it is refused.
const platform::EngineState<std::set<std::string>> refused;

} // namespace

void RefusedLevels::Refuse(const std::string& scene, const std::string& why) {
    refused->insert(scene);
    platform::Log::Error("The level " + scene + " breaks the dealing rules (" + why +
                         "); it is not played and stays locked on the map");
}

bool RefusedLevels::IsRefused(const std::string& scene) {
    return refused->count(scene) != 0;
}

} // namespace Tamboro::ZibboGloomfen
