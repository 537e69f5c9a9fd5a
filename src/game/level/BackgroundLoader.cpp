#include "game/level/BackgroundLoader.h"

#include "core/CoroutineHolder.h"
#include "game/level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/services/EngineScoped.h"
#include "ui/transition/Transition.h"

namespace Tamboro::ZibboGloomfen {
namespace {

// A run cut short with its engine (a level half loaded, a game under way) is not the next one's.
const bool forgottenWithEngine = platform::EngineScoped::Register([] {
    BackgroundLoader::EndGame();
    BackgroundLoader::toLoad = nullptr;
    BackgroundLoader::level = 0;
    BackgroundLoader::running = false;
    BackgroundLoader::done = true;
    BackgroundLoader::lastLevel.clear();
});

} // namespace

void BackgroundLoader::LoadGame(LevelData* data, float delay) {
    level = 0;
    toLoad = data;
    done = false;
    _fullGame = true;
    lastLevel = data != nullptr ? data->GetLevel(0) : std::string();
    RequestLoad(delay);
}

void BackgroundLoader::LoadNextLevel(LevelData* data, int from, float delay) {
    toLoad = data;
    done = false;
    level = from + 1;
    lastLevel = data != nullptr ? data->GetLevel(from + 1) : std::string();
    RequestLoad(delay);
}

void BackgroundLoader::ReloadLevel(float delay) {
    done = false;
    platform::Log::Message("try reload");
    RequestLoad(delay);
}

bool BackgroundLoader::WaitForLevel() {
    if (!running && !done) {
        Tools::CoroutineHolder::HoldCoroutine(InitLevel());
    }
    return done;
}

platform::Routine BackgroundLoader::InitLevel() {
    if (running) {
        co_return;
    }
    running = true;
    bool refused = false;
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->InitLevel(toLoad.get(), level);
        refused = manager->refused();
    }
    co_await platform::WaitForNextFrame{};
    running = false;
    done = true;
    if (const LevelData* list = toLoad.get(); refused && list != nullptr && !list->mapScene.empty()) {
        Tools::CoroutineHolder::HoldCoroutine(BackToMap(list->mapScene));
    }
}

platform::Routine BackgroundLoader::BackToMap(std::string mapScene) {
    Tools::Transition* transition = Tools::Transition::Instance();
    while (transition != nullptr && transition->loading()) {
        co_await platform::WaitForNextFrame{};
        transition = Tools::Transition::Instance();
    }
    if (transition != nullptr) {
        transition->LoadSceneByName_Transition(mapScene);
    }
}

void BackgroundLoader::EndGame() {
    _fullGame = false;
}

bool BackgroundLoader::IsFinished() {
    const LevelData* list = toLoad.get();
    return list == nullptr || level >= static_cast<int>(list->levels.size());
}

void BackgroundLoader::RequestLoad(float delay) {
    Tools::Transition* transition = Tools::Transition::Instance();
    if (transition == nullptr) {
        platform::Log::Error("no scene transition to load the level " + lastLevel + " with");
        return;
    }
    if (lastLevel.empty()) {
        platform::Log::Error("no level to load: the level list is missing or empty");
        done = true;
        return;
    }
    transition->LoadSceneByName_Transition(lastLevel, &BackgroundLoader::WaitForLevel, delay, false);
}

} // namespace Tamboro::ZibboGloomfen
