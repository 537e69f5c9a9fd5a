/*
 * Turns a scene name into a position in the level list and hands it to the level loader.
 */
#include "app/StartLevel.h"

#include "game/level/BackgroundLoader.h"
#include "game/level/LevelData.h"
#include "platform/resources/Resources.h"

namespace gloomfen {

bool StartLevel(const std::string& scene) {
    auto* list = platform::Resources::Load<Tamboro::ZibboGloomfen::LevelData>("data/LevelData");
    const int index = list != nullptr ? list->IndexOfScene(scene) : -1;
    if (index < 0) {
        return false;
    }
    // The loader is given the position before the wanted one, so -1 for the first level.
    Tamboro::ZibboGloomfen::BackgroundLoader::LoadNextLevel(list, index - 1, 0.0f);
    return true;
}

} // namespace gloomfen
