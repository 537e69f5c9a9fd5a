/*
 * Chooses a level's scene, hands it to the Transition with WaitForLevel as its condition, and sets
 * up the level's manager in a coroutine while that condition is unmet. The calls share _run: the
 * load methods clear done, and InitLevel sets it again one frame after the manager was
 * initialised. If the manager refused the level, BackToMap then loads the list's map scene.
 */
#include "game/level/BackgroundLoader.h"

#include "core/CoroutineHolder.h"
#include "game/level/LevelManager.h"
#include "platform/log/Log.h"
#include "ui/transition/Transition.h"

namespace Tamboro::ZibboGloomfen {
void BackgroundLoader::LoadGame(LevelData* data, float delay) {
    _run->level = 0;
    _run->toLoad = data;
    _run->done = false;
    _run->fullGame = true;
    _run->lastLevel = data != nullptr ? data->GetLevel(0) : std::string();
    RequestLoad(delay);
}

void BackgroundLoader::LoadNextLevel(LevelData* data, int from, float delay) {
    _run->toLoad = data;
    _run->done = false;
    _run->level = from + 1;
    _run->lastLevel = data != nullptr ? data->GetLevel(from + 1) : std::string();
    RequestLoad(delay);
}

void BackgroundLoader::ReloadLevel(float delay) {
    _run->done = false;
    platform::Log::Message("try reload");
    RequestLoad(delay);
}

bool BackgroundLoader::WaitForLevel() {
    // Asked repeatedly, this must start one coroutine only: running covers the time while it
    // works, done the time after.
    if (!_run->running && !_run->done) {
        Tools::CoroutineHolder::HoldCoroutine(InitLevel());
    }
    return _run->done;
}

platform::Routine BackgroundLoader::InitLevel() {
    if (_run->running) {
        co_return;
    }
    _run->running = true;
    bool refused = false;
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->InitLevel(_run->toLoad.get(), _run->level);
        // Read before the wait, so the manager is not needed after it.
        refused = manager->refused();
    }
    co_await platform::WaitForNextFrame{};
    _run->running = false;
    _run->done = true;
    if (const LevelData* list = _run->toLoad.get(); refused && list != nullptr && !list->mapScene.empty()) {
        Tools::CoroutineHolder::HoldCoroutine(BackToMap(list->mapScene));
    }
}

platform::Routine BackgroundLoader::BackToMap(std::string mapScene) {
    Tools::Transition* transition = Tools::Transition::Instance();
    while (transition != nullptr && transition->loading()) {
        co_await platform::WaitForNextFrame{};
        // Fetched anew after each frame, so no pointer is kept across the wait.
        transition = Tools::Transition::Instance();
    }
    if (transition != nullptr) {
        transition->LoadSceneByName_Transition(mapScene);
    }
}

void BackgroundLoader::EndGame() {
    _run->fullGame = false;
}

bool BackgroundLoader::IsFinished() {
    const LevelData* list = _run->toLoad.get();
    // With 10 levels, index 9 is the last one and 10 counts as finished.
    return list == nullptr || _run->level >= static_cast<int>(list->levels.size());
}

void BackgroundLoader::RequestLoad(float delay) {
    Tools::Transition* transition = Tools::Transition::Instance();
    if (transition == nullptr) {
        platform::Log::Error("no scene transition to load the level " + _run->lastLevel + " with");
        return;
    }
    if (_run->lastLevel.empty()) {
        platform::Log::Error("no level to load: the level list is missing or empty");
        // No InitLevel will follow to set this, so it is set here.
        _run->done = true;
        return;
    }
    transition->LoadSceneByName_Transition(_run->lastLevel, &BackgroundLoader::WaitForLevel, delay, false);
}

} // namespace Tamboro::ZibboGloomfen
