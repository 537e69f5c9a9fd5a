/*
 * Loads a level scene in the background and starts the level once the scene is built. Load hands
 * the pending load to a coroutine on the shared holder, which polls it once a frame and then calls
 * LevelBoot.
 */
#include "game/level/PlayLevel.h"

#include "core/CoroutineHolder.h"
#include "game/level/LevelBoot.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/SceneManager.h"

namespace Tamboro::ZibboGloomfen {
namespace {

// On the shared holder: the menu that asked goes with the load.
platform::Routine StartWhenBuilt(std::shared_ptr<platform::SceneLoad> load) {
    // The coroutine has its own share of the load, so the load stays valid across the waits.
    while (!load->isDone()) {
        co_await platform::WaitForNextFrame{};
    }
    // If no scene has that handle any more, nothing is started.
    if (platform::Scene* built = platform::SceneManager::Current().GetSceneByHandle(load->sceneHandle())) {
        LevelBoot::InitLoadedLevel(*built);
    }
}

} // namespace

void PlayLevel::Load() {
    std::shared_ptr<platform::SceneLoad> load = platform::SceneManager::Current().LoadSceneAsync(scene);
    // A load that could not be begun is dropped here.
    if (load != nullptr) {
        Tools::CoroutineHolder::HoldCoroutine(StartWhenBuilt(std::move(load)));
    }
}

const auto registration =
    platform::RegisterClass<PlayLevel, platform::Behaviour>("Tamboro.ZibboGloomfen.PlayLevel")
        .Field("scene", &PlayLevel::scene)
        .Operation("Load", &PlayLevel::Load);

} // namespace Tamboro::ZibboGloomfen
