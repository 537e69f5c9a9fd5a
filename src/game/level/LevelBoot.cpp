/*
 * Finds the level manager in a scene started on its own and initialises it with the scene's index
 * in the built-in list. The search takes the first manager found under the root objects, and a
 * scene without one is left alone.
 */
#include "game/level/LevelBoot.h"

#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace Tamboro::ZibboGloomfen {

bool LevelBoot::InitLoadedLevel(const platform::Scene& scene) {
    LevelManager* manager = nullptr;
    for (platform::SceneObject* root : scene.GetRootGameObjects()) {
        manager = root->GetComponentInChildren<LevelManager>();
        if (manager != nullptr) {
            break;
        }
    }
    if (manager == nullptr) {
        return false;
    }
    auto* list = platform::Resources::Load<LevelData>(LevelListPath);
    const int index = list != nullptr ? list->IndexOfScene(scene.name()) : -1;
    if (index < 0) {
        platform::Log::Error("the level " + scene.name() + " is not in the level list " + LevelListPath);
    }
    // A scene missing from the list is still started, as level 0. With no list at all the manager
    // gets null and has no ghost kinds to deal.
    manager->InitLevel(list, index < 0 ? 0 : index);
    platform::Log::Message("level " + scene.name() + " started");
    return true;
}

} // namespace Tamboro::ZibboGloomfen
