/*
 * Plays a scripted hand animation once. Update waits for an initialised level and an idle
 * transition, lets Begin choose two spots and a four-point path, then turns the elapsed time into
 * a glide or a press that Place draws. The time, the tap count and the path carry over between
 * frames. A refusal by Begin, input from the child and the end of the timeline all go through
 * Finish, after which Update does nothing.
 */
#include "game/level/TapDemo.h"

#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "game/level/ChildActs.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/save/SaveManager.h"
#include "platform/drawing/Camera.h"
#include "platform/input/Input.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "ui/transition/Transition.h"

#include <algorithm>
#include <cmath>

namespace Tamboro::ZibboGloomfen {

void RegisterTapDemoTypes() {
    platform::RegisterClass<TapDemo, platform::Behaviour>("Tamboro.ZibboGloomfen.TapDemo")
        .Field("hand", &TapDemo::hand)
        .Field("delay", &TapDemo::delay)
        .Field("travel", &TapDemo::travel)
        .Field("press", &TapDemo::press)
        .Field("tip", &TapDemo::tip)
        .Field("triggerId", &TapDemo::triggerId);
}

namespace {

// Smoothstep: slow at both ends, halfway at t = 0.5 and only 0.15625 at t = 0.25.
float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The nearest spot by x and y that is not triggered, the earlier in the manager's list on a tie;
// null when none is left.
ObjectGhost* SpotNear(const LevelManager& manager, glm::vec2 at) {
    ObjectGhost* best = nullptr;
    float bestDistance = 0.0f;
    for (const auto& spot : manager.objectGhosts()) {
        if (!spot || spot->triggered()) {
            continue;
        }
        const glm::vec3 position = spot->transform().position();
        const float distance = glm::distance(glm::vec2(position), at);
        if (best == nullptr || distance < bestDistance) {
            best = spot.get();
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

void TapDemo::Update() {
    if (_state->done) {
        return;
    }
    if (!_state->started) {
        const LevelManager* manager = platform::FindObjectOfType<LevelManager>();
        const auto* transition = dynamic_cast<Tools::Transition*>(
            Tools::ManagedEnvironment::Instance().Get(typeid(Tools::Transition)));
        if (manager == nullptr || !manager->initialised() ||
            (transition != nullptr && transition->loading())) {
            return;
        }
        if (!Begin()) {
            Finish();
            return;
        }
    }
    // Input is looked at only once the demo has begun, so a press during the transition does not
    // cancel it.
    if (ChildActs()) {
        Finish();
        return;
    }
    _state->time += platform::Time::deltaTime();
    const float t = _state->time - delay;
    if (t < 0.0f) {
        return;
    }
    const auto& path = _state->path;
    // Glide, tap, glide, tap, glide away.
    const float tapAt[2] = {travel, 2.0f * travel + press};
    // With a travel of 0.9 and a press of 0.5 the taps start at 0.9 and 2.3, and the whole ends at
    // 3.7.
    const float total = 3.0f * travel + 2.0f * press;
    if (t >= total) {
        Finish();
        return;
    }
    for (int i = 0; i < 2; ++i) {
        if (t >= tapAt[i] && t < tapAt[i] + press) {
            const float along = (t - tapAt[i]) / press;
            // The spot reacts from the middle of the press, when the hand is lowest; the tap count
            // makes that happen once per tap.
            if (_state->taps == i && along >= 0.5f) {
                ++_state->taps;
                const LevelManager* manager = platform::FindObjectOfType<LevelManager>();
                // The path keeps positions, not spots, so the spot is looked up again; path[0] is
                // the start off screen, hence i + 1.
                if (ObjectGhost* spot = manager != nullptr
                                            ? SpotNear(*manager, path[static_cast<std::size_t>(i) + 1])
                                            : nullptr) {
                    for (TriggerInteraction* interaction :
                         spot->sceneObject().GetComponents<TriggerInteraction>()) {
                        interaction->FireEvent(triggerId);
                    }
                }
            }
            // Down and up again: the finger presses.
            Place(path[static_cast<std::size_t>(i) + 1], std::sin(along * 3.14159265f));
            return;
        }
    }
    const int leg = t < tapAt[0] ? 0 : (t < tapAt[1] ? 1 : 2);
    // A glide starts where the tap before it ended: 0.9 + 0.5 = 1.4 for the middle one.
    const float legStart = leg == 0 ? 0.0f : tapAt[leg - 1] + press;
    const glm::vec2 from = path[static_cast<std::size_t>(leg)];
    const glm::vec2 to = path[static_cast<std::size_t>(leg) + 1];
    Place(from + (to - from) * Ease((t - legStart) / travel), 0.0f);
}

// Two spots apart from each other, the hand coming from below the screen and leaving there.
bool TapDemo::Begin() {
    _state->started = true;
    // Update calls this only after finding a manager, so the pointer is used without a test.
    const LevelManager* manager = platform::FindObjectOfType<LevelManager>();
    const SaveManager* save = SaveManager::Instance();
    const LevelData* list = manager->data().get();
    if (hand.get() == nullptr || save == nullptr || list == nullptr || manager->TotalGhosts() < 2) {
        return false;
    }
    const auto& levels = list->levels;
    const auto index = static_cast<std::size_t>(manager->actualLevel());
    // A won level needs no demo; an index outside the list skips this test.
    if (index < levels.size() && save->GetLevelStatus(levels[index].scene) == EActStatus::WIN) {
        return false;
    }
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        return false;
    }
    const glm::vec3 centre = camera->transform().position();
    const glm::vec2 middle(centre.x, centre.y);
    // Aiming 3 units left and right of the camera's centre favours spots on opposite sides; the
    // same spot twice means no demo.
    const ObjectGhost* first = SpotNear(*manager, middle + glm::vec2(-3.0f, 0.0f));
    const ObjectGhost* second = SpotNear(*manager, middle + glm::vec2(3.0f, 0.0f));
    if (first == nullptr || second == nullptr || first == second) {
        return false;
    }
    const float below = camera->orthographicSize + 1.5f;
    const glm::vec2 a(first->transform().position());
    const glm::vec2 b(second->transform().position());
    _state->path = {{a.x - 1.0f, middle.y - below}, a, b, {b.x + 1.0f, middle.y - below}};
    hand->SetActive(true);
    Place(_state->path.front(), 0.0f);
    return true;
}

void TapDemo::Finish() {
    _state->done = true;
    if (platform::SceneObject* shown = hand.get()) {
        shown->SetActive(false);
    }
}

void TapDemo::Place(glm::vec2 tipAt, float squash) {
    platform::SceneObject* shown = hand.get();
    if (shown == nullptr) {
        return;
    }
    // The depth stays as the scene set it; only x and y follow the path.
    const float z = shown->transform().position().z;
    // Pressing, the hand sinks a little and flattens against the screen.
    shown->transform().SetPosition({tipAt + tip + glm::vec2(0.0f, -0.12f * squash), z});
    const float scale = 1.0f - 0.12f * squash;
    shown->transform().SetLocalScale({scale, scale, 1.0f});
}

} // namespace Tamboro::ZibboGloomfen
