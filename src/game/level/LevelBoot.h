#pragma once

#include "platform/scene/Scene.h"

namespace Tamboro::ZibboGloomfen {

/// Starts a level scene that was booted on its own (the level loader is not there to do it): when
/// the scene holds a level manager, it is initialised with the level list of the built-in data,
/// at the scene's place in that list.
class LevelBoot {
public:
    static constexpr const char* LevelListPath = "data/LevelData.json";

    /// True when the scene held a level and it was initialised.
    static bool InitLoadedLevel(const platform::Scene& scene);
};

} // namespace Tamboro::ZibboGloomfen
