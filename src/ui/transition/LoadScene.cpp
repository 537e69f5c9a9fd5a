/*
 * Starts a scene load from settings held in scene data, by one of two routes. With the transition,
 * Load() builds an action that asks the transition for the scenes and runs it directly or through
 * the environment switch. Without it, a countdown held by CoroutineHolder waits out the delay and
 * then loads the main scene alone. Destroying the component stops a countdown still waiting.
 */
#include "ui/transition/LoadScene.h"

#include "core/CoroutineHolder.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "ui/TypeRegistrations.h"
#include "ui/transition/EnvironmentTransition.h"
#include "ui/transition/Transition.h"

#include <charconv>

namespace Tamboro::Tools {

bool LoadScene::Position(int& position) const {
    const char* begin = sceneToLoad.data();
    const char* end = begin + sceneToLoad.size();
    const auto [last, error] = std::from_chars(begin, end, position);
    // The whole text must be a number: "12" gives 12, while "12a", " 12" and the empty text fail.
    // The caller may use `position` only after a true result, since "12a" has already written 12
    // to it.
    if (sceneToLoad.empty() || error != std::errc() || last != end) {
        platform::Log::Error(name() + ": \"" + sceneToLoad + "\" is no scene position");
        return false;
    }
    return true;
}

void LoadScene::Load() {
    if (!useTransition) {
        _run->timer = delay;
        CoroutineHolder::HoldPoolable(Poolable::Of<&LoadScene::Countdown>(this));
        return;
    }
    Transition* transition = Transition::Instance();
    if (transition == nullptr) {
        return;
    }
    // The variant must be set before the action runs, because the closing of the cover plays it.
    transition->SetTransition(transitionSelect);
    std::function<void()> action;
    if (sceneNameIsAnID) {
        int position = 0;
        // Checked before the action is built, so a bad position does not switch the environment
        // either.
        if (!Position(position)) {
            return;
        }
        // The settings are captured by value and the transition by Ref, because the environment
        // switch receives the action as a function to run itself.
        action = [transition = platform::Ref<Transition>(transition), position, preDelay = delay,
                  stay = transitionStayEnabled] {
            if (transition) {
                transition->LoadSceneByID_Transition(position, {}, preDelay, stay);
            }
        };
    } else {
        // The main scene goes first: the transition lets the first scene that starts loading
        // replace the old ones and adds the later ones to it.
        std::vector<std::string> names{sceneToLoad};
        for (const std::string& secondary : secondaryToLoad) {
            if (!secondary.empty()) {
                names.push_back(secondary);
            }
        }
        action = [transition = platform::Ref<Transition>(transition), names, preDelay = delay,
                  stay = transitionStayEnabled] {
            if (transition) {
                transition->LoadSceneByName_Transition(names, {}, preDelay, stay);
            }
        };
    }
    if (switchEnvironment) {
        EnvironmentTransition(environmentName, action);
    } else {
        action();
    }
}

bool LoadScene::Countdown() {
    if (_run->abortLoading || destroyRequested()) {
        return false;
    }
    _run->timer -= platform::Time::deltaTime();
    // A true result keeps the countdown going. A delay of 0.5 with steps of 0.2 leaves 0.3, then
    // 0.1, and loads on the third call; a delay of zero loads on the first.
    if (_run->timer > 0.0f) {
        return true;
    }
    platform::SceneManager& scenes = platform::SceneManager::Current();
    if (sceneNameIsAnID) {
        int position = 0;
        if (Position(position)) {
            scenes.LoadSceneAsync(position, platform::LoadSceneMode::Single);
        }
    } else {
        scenes.LoadSceneAsync(sceneToLoad, platform::LoadSceneMode::Single);
    }
    return false;
}

void LoadScene::Awake() {
    if (loadOnAwake) {
        Load();
    }
}

void LoadScene::OnDestroy() {
    _run->abortLoading = true;
}

void RegisterLoadSceneTypes() {
    platform::RegisterClass<LoadScene, platform::Behaviour>("Tamboro.Tools.LoadScene")
        .Field("sceneToLoad", &LoadScene::sceneToLoad)
        .Field("sceneNameIsAnID", &LoadScene::sceneNameIsAnID)
        .Field("secondaryToLoad", &LoadScene::secondaryToLoad)
        .Field("loadOnAwake", &LoadScene::loadOnAwake)
        .Field("useTransition", &LoadScene::useTransition)
        .Field("switchEnvironment", &LoadScene::switchEnvironment)
        .Field("environmentName", &LoadScene::environmentName)
        .Field("transitionSelect", &LoadScene::transitionSelect)
        .Field("delay", &LoadScene::delay)
        .Field("transitionStayEnabled", &LoadScene::transitionStayEnabled)
        .Operation("Load", &LoadScene::Load);
}

} // namespace Tamboro::Tools
