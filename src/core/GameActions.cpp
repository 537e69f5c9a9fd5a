/*
 * Helpers for delayed callbacks, sounds and animator parameters. The routines wait on a time, a
 * condition or a frame, then call the callback if one is set. The shorter PlayAnimations overloads
 * find the missing object or animator and pass on to the full one, which treats two trigger words
 * as commands to switch the object on or off.
 */
#include "core/GameActions.h"

#include "platform/animation/AnimatorController.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"

#include <cmath>

namespace Tamboro::Tools {

platform::Routine GameActions::Timer(float time, Callback endCB) {
    const double start = platform::Time::time();
    // Tested before the first wait, so a time of 0 or less reaches the callback without waiting a
    // frame.
    while (platform::Time::time() - start < static_cast<double>(time)) {
        co_await platform::WaitForNextFrame{};
    }
    if (endCB) {
        endCB();
    }
}

// Taken by value, the callback and its data live in the coroutine frame across the waits.
platform::Routine GameActions::Timer(float time, DataCallback endCB, std::vector<std::any> datas) {
    const double start = platform::Time::time();
    while (platform::Time::time() - start < static_cast<double>(time)) {
        co_await platform::WaitForNextFrame{};
    }
    if (endCB) {
        endCB(datas);
    }
}

platform::Routine GameActions::WaitUntil(std::function<bool()> check, Callback endCB) {
    co_await platform::WaitUntil{std::move(check)};
    if (endCB) {
        endCB();
    }
}

platform::Routine GameActions::WaitUntil(std::function<bool()> check, DataCallback endCB,
                                         std::vector<std::any> datas) {
    co_await platform::WaitUntil{std::move(check)};
    if (endCB) {
        endCB(datas);
    }
}

platform::Routine GameActions::WaitNull(Callback endCB) {
    co_await platform::WaitForNextFrame{};
    if (endCB) {
        endCB();
    }
}

platform::Routine GameActions::WaitEndOfFrame(Callback endCB) {
    co_await platform::WaitForEndOfFrame{};
    if (endCB) {
        endCB();
    }
}

int GameActions::RoundHalfToEven(float value) {
    const float rounded = std::round(value);
    // Only exact halves need care: 2.5 gives 2 * round(1.25) = 2, where std::round alone gives 3;
    // 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(value - std::trunc(value)) == 0.5f) {
        return static_cast<int>(2.0f * std::round(value / 2.0f));
    }
    return static_cast<int>(rounded);
}

void GameActions::PlaySound(platform::AudioSource* source, platform::AudioClip* clip) {
    if (source == nullptr || clip == nullptr) {
        return;
    }
    source->clip = clip;
    source->Play();
}

void GameActions::PlaySound(platform::AudioSource* source,
                            const std::vector<platform::Ref<platform::AudioClip>>* clips, bool random) {
    if (clips == nullptr) {
        return;
    }
    if (random) {
        // An empty list has nothing to draw from, so it plays nothing.
        if (!clips->empty()) {
            const int chosen = platform::Random::Range(0, static_cast<int>(clips->size()));
            PlaySound(source, (*clips)[static_cast<std::size_t>(chosen)].get());
        }
        return;
    }
    for (const auto& clip : *clips) {
        PlaySound(source, clip.get());
    }
}

void GameActions::PlayAnimations(platform::Animator* an, const std::string& trigger) {
    if (an == nullptr) {
        return;
    }
    PlayAnimations(&an->sceneObject(), an, trigger, true, 9, 0.0f);
}

void GameActions::PlayAnimations(platform::SceneObject* gm, const std::string& trigger) {
    // A null object is passed on as it is; the full overload returns on it.
    PlayAnimations(gm, gm != nullptr ? gm->GetComponent<platform::Animator>() : nullptr, trigger, true, 9,
                   0.0f);
}

void GameActions::PlayAnimations(platform::SceneObject* gm, platform::Animator* an,
                                 const std::string& trigger, bool forceEnabled, int type, float value) {
    if (gm == nullptr) {
        return;
    }
    // The lowered copy serves only the two command words; the animator gets the trigger as it was
    // written.
    const std::string word = Lower(trigger);
    if (word == "disable") {
        gm->SetActive(false);
        return;
    }
    if (word == "enable") {
        gm->SetActive(true);
        if (an != nullptr) {
            an->SetEnabled(true);
        }
        return;
    }
    if (forceEnabled) {
        gm->SetActive(true);
    }
    // Read after the activation above, so that its effect counts. An object still inactive in the
    // hierarchy gets no parameter.
    if (an == nullptr || !gm->activeInHierarchy()) {
        return;
    }
    an->SetEnabled(true);
    using Type = platform::AnimatorControllerParameterType;
    switch (static_cast<Type>(type)) {
    case Type::Float:
        an->SetFloat(trigger, value);
        break;
    case Type::Int:
        // Halves go to the even neighbour, so 2.5 sets 2.
        an->SetInteger(trigger, RoundHalfToEven(value));
        break;
    case Type::Bool:
        an->SetBool(trigger, value != 0.0f);
        break;
    case Type::Trigger:
        an->SetTrigger(trigger);
        break;
    // An unlisted type sets no parameter, though the object and animator have been enabled by now.
    default:
        break;
    }
}

} // namespace Tamboro::Tools
