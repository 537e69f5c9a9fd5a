#include "game/level/RefusedLevels.h"

#include "platform/log/Log.h"
#include "platform/services/EngineScoped.h"

#include <set>

namespace Tamboro::ZibboGloomfen {
namespace {

std::set<std::string>& Refused() {
    static std::set<std::string> refused;
    return refused;
}

const bool forgottenWithEngine = platform::EngineScoped::Register([] { Refused().clear(); });

} // namespace

void RefusedLevels::Refuse(const std::string& scene, const std::string& why) {
    Refused().insert(scene);
    platform::Log::Error("The level " + scene + " breaks the dealing rules (" + why +
                         "); it is not played and stays locked on the map");
}

bool RefusedLevels::IsRefused(const std::string& scene) {
    return Refused().count(scene) != 0;
}

} // namespace Tamboro::ZibboGloomfen
