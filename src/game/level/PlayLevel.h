#pragma once

#include "platform/object/Behaviour.h"

#include <string>

namespace Tamboro::ZibboGloomfen {

/// A menu's way into a level until the level loader exists: loads the level scene through the
/// scene manager and starts it once it is built.
class PlayLevel : public platform::Behaviour {
public:
    std::string scene = "Level1";

    PlayLevel() = default;
    PlayLevel(const PlayLevel& other) = default;

    void Load();
};

} // namespace Tamboro::ZibboGloomfen
