/*
 * Counts idle seconds while a level is visible and fires a hint on the unrevealed spots when the
 * count reaches the delay. Update owns the timing, and Hint can also be called as an operation
 * without changing the idle count.
 */
#include "game/level/IdleHint.h"

#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "game/level/ChildActs.h"
#include "game/level/LevelManager.h"
#include "platform/input/Input.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/time/Clock.h"
#include "ui/transition/Transition.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void RegisterIdleHintTypes() {
    platform::RegisterClass<IdleHint, platform::Behaviour>("Tamboro.ZibboGloomfen.IdleHint")
        .Field("delay", &IdleHint::delay)
        .Field("interval", &IdleHint::interval)
        .Field("triggerId", &IdleHint::triggerId)
        .Operation("Hint", &IdleHint::Hint);
}

void IdleHint::Update() {
    const LevelManager* manager = LevelManager::Registered();
    // The wait starts once the level is there to be seen: not while the transition covers it.
    const auto* transition = dynamic_cast<Tools::Transition*>(
        Tools::ManagedEnvironment::Instance().Get(typeid(Tools::Transition)));
    if (manager == nullptr || !manager->initialised() || ChildActs() ||
        (transition != nullptr && transition->loading())) {
        // Any press or covering transition discards the whole wait, so the next hint is a full
        // delay away.
        _state->idle = 0.0f;
        return;
    }
    _state->idle += platform::Time::deltaTime();
    // With delay 7 and interval 5 the count falls back to 2, so the next hint comes 5 seconds
    // later.
    if (_state->idle >= delay) {
        Hint();
        // Repeats come sooner than the first hint, but never twice in one frame.
        _state->idle = std::min(delay - interval, delay - platform::Time::deltaTime());
    }
}

void IdleHint::Hint() {
    const LevelManager* manager = LevelManager::Registered();
    if (manager == nullptr) {
        return;
    }
    // Counts the round even when no spot is left to hint at.
    ++_state->hints;
    for (const auto& spot : manager->objectGhosts()) {
        if (!spot || spot->triggered()) {
            continue;
        }
        for (TriggerInteraction* interaction : spot->sceneObject().GetComponents<TriggerInteraction>()) {
            interaction->FireEvent(triggerId);
        }
    }
}

} // namespace Tamboro::ZibboGloomfen
