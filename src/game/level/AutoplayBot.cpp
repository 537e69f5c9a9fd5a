/*
 * Drives the game by pushing mouse or key events into the platform's input, one small step per
 * Update. Update first serves what is pending, in this order: a held press, the wait countdown, a
 * goal for the keys; only then does it look at the scene and choose the level, map or menu
 * handler. The handlers pick an object and pass it to Reach, which either taps it at once or
 * leaves it as the goal that StepTowardsGoal approaches over later updates. Finish ends the run
 * and makes further updates return immediately.
 */
#include "game/level/AutoplayBot.h"

#include "game/level/ButtonStoryStatus.h"
#include "game/level/EndGameNotifier.h"
#include "game/level/KeyboardPlay.h"
#include "game/level/LevelManager.h"
#include "game/level/MenuLaunchGame.h"
#include "game/save/SaveFileFormat.h"
#include "game/save/SaveManager.h"
#include "platform/drawing/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/files/WholeFile.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "ui/transition/Transition.h"

#include <algorithm>
#include <limits>

namespace Tamboro::ZibboGloomfen {
namespace {

// An untouched spot counts as judged. A triggered one counts only when it has won and its ghost is
// ready, so a wrong pair keeps the level busy until its spots are no longer triggered.
bool Judged(const ObjectGhost& spot) {
    const Ghost* ghost = spot.GetGhost();
    return !spot.triggered() || (spot.won() && ghost != nullptr && ghost->Ready());
}

// 0 stands for a spot without a ghost, so two such spots compare as the same kind.
int KindOf(const ObjectGhost& spot) {
    const Ghost* ghost = spot.GetGhost();
    return ghost != nullptr ? ghost->Identifier() : 0;
}

} // namespace

void AutoplayBot::Update() {
    if (_finished) {
        return;
    }
    auto& input = platform::Input::Current();
    // Comes before the countdown because Reach sets _wait in the same call that leaves a press
    // held. Behind the countdown, the button would stay down for the whole wait.
    if (_release) {
        input.Push({platform::InputEvent::Kind::MouseUp, 0, *_release, platform::Key::Unknown});
        _release.reset();
        return;
    }
    // A wait of 12 skips 12 updates; the bot acts on the one after.
    if (_wait > 0) {
        --_wait;
        return;
    }
    // A goal set for the keys is pursued to its end before the scene is looked at again, so no
    // handler can choose another object in between.
    if (_goal) {
        StepTowardsGoal();
        return;
    }
    const auto* transition = dynamic_cast<Tools::Transition*>(
        Tools::ManagedEnvironment::Instance().Get(typeid(Tools::Transition)));
    if (transition != nullptr && transition->loading()) {
        return;
    }
    // A scene just shown is given a moment, as a child would take one, before the first tap.
    const std::string scene = platform::World::Current().activeScene().name();
    // Compared by name, so a scene that is loaded again under the same name gets no extra pause
    // here.
    if (scene != _scene) {
        _scene = scene;
        _wait = pause;
        return;
    }
    // A scene with a level manager is handled as a level and nothing else. While the manager is
    // not initialised, the update just ends and the next one asks again.
    if (LevelManager* manager = platform::FindObjectOfType<LevelManager>()) {
        if (manager->initialised()) {
            PlayLevel(*manager);
        }
        return;
    }
    if (platform::FindObjectOfType<EndGameNotifier>() != nullptr) {
        if (!_sawEnd) {
            platform::Log::Notice("autoplay: the end scene celebrates, then leads back to the menu");
            _sawEnd = true;
        }
        return;
    }
    if (const auto buttons = platform::FindObjectsOfType<ButtonStoryStatus>(); !buttons.empty()) {
        OnMap(buttons);
        return;
    }
    if (const MenuLaunchGame* play = platform::FindObjectOfType<MenuLaunchGame>()) {
        OnMenu(*play);
    }
}

void AutoplayBot::PlayLevel(LevelManager& manager) {
    // Keyed by the manager's instance rather than the scene's name, so the same level played again
    // starts with fresh counts and without a first spot left over from before.
    if (manager.instanceId() != _level) {
        _level = manager.instanceId();
        _levelReported = false;
        _tries = 0;
        _pairs = 0;
        _first = nullptr;
    }
    if (_levelReported) {
        return;
    }
    // The percentage alone is not enough: the last pair must also be judged, with its ghosts
    // ready, before the win is reported and the save is read.
    if (manager.Percentage() == 100 && !Busy(manager)) {
        const std::string scene = manager.sceneObject().scene()->name();
        // What the file holds, read back: the status in memory stays even when the write failed.
        const auto bytes = platform::ReadFileWhole(SaveManager::SavePath(), platform::FileKind::Save);
        std::string error;
        const auto file = bytes ? SaveFileFormat::Decode(*bytes, error) : std::nullopt;
        const bool saved = file && file->Get(scene) == EActStatus::WIN;
        const std::string why = file    ? "the save file holds it as not won"
                                : bytes ? "the save file does not decode: " + error
                                        : std::string("the save file cannot be read");
        platform::Log::Notice("autoplay: level " + scene + " won after " + std::to_string(_tries) +
                              " tries (" + std::to_string(_pairs) + " pairs)" +
                              (saved ? ", saved as won" : ", but not saved as won (" + why + ")"));
        ++_levelsWon;
        _levelReported = true;
        return;
    }
    // The second tap has to come before the Busy check below. The first spot is triggered but not
    // yet won, which Busy reports as true, so checking earlier would leave the pair half tapped.
    if (ObjectGhost* first = _first.get()) {
        // _tries counts the pairs tapped so far, so with 0 the first pair is a match, with 1 the
        // second is a miss, with 2 and 3 come matches, and with 4 the fifth is a miss again.
        const auto [second, miss] = PickSecond(manager, *first, _tries % 3 == 1);
        // Cleared before the result is checked, so that a failed pick starts over with a new first
        // spot.
        _first = nullptr;
        if (second == nullptr) {
            platform::Log::Error("autoplay: no second spot to tap after " + first->name());
            return;
        }
        ++_tries;
        _pairs += miss ? 0 : 1;
        platform::Log::Message(std::string("autoplay: tap ") + second->name() +
                               (miss ? " (a deliberate miss)" : ""));
        Tap(*second);
        _wait = pause;
        return;
    }
    if (Busy(manager)) {
        return;
    }
    ObjectGhost* first = PickFirst(manager);
    if (first == nullptr) {
        return;
    }
    platform::Log::Message("autoplay: tap " + first->name());
    Tap(*first);
    _first = first;
    _wait = pause;
}

// The first level on the map still to win, in the order of the level list.
void AutoplayBot::OnMap(const std::vector<ButtonStoryStatus*>& buttons) {
    ButtonStoryStatus* next = nullptr;
    int nextPlace = 0;
    for (ButtonStoryStatus* button : buttons) {
        const LoadLevel* load = button->_loadLevel.get();
        const int place = load != nullptr ? load->loadFrom : 0;
        // A button without a LoadLevel counts as place 0. The comparison is strict, so of two
        // buttons with the same place the earlier one in the list is kept.
        if (button->GetStatus() == EActStatus::AVAILABLE && (next == nullptr || place < nextPlace)) {
            next = button;
            nextPlace = place;
        }
    }
    if (next == nullptr) {
        platform::Log::Notice("autoplay: no level left to open on the map");
        Finish();
        return;
    }
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        platform::Log::Error("autoplay: no main camera to tap the map through");
        Finish();
        return;
    }
    platform::Log::Message("autoplay: tap " + next->sceneObject().name() + " (" + next->levelName() +
                           ") on the map");
    const glm::vec3 screen = camera->WorldToScreenPoint(next->transform().position());
    // This wait runs its full length even when the scene changes sooner, because Update counts
    // down before it looks at the scene.
    _afterGoal = patience;
    Reach(next->sceneObject(), {screen.x, screen.y}, false);
}

void AutoplayBot::OnMenu(const MenuLaunchGame& play) {
    // The menu is met twice: at the start, where Play is tapped, and after the end scene, where
    // the run is over. _sawEnd tells the two apart.
    if (_sawEnd) {
        Finish();
        return;
    }
    const auto* canvas = play.sceneObject().GetComponentInParent<platform::Canvas>();
    if (canvas == nullptr) {
        platform::Log::Error("autoplay: the menu's play button is on no canvas");
        Finish();
        return;
    }
    const platform::Rect bounds =
        platform::CanvasRenderer::ScreenBounds(canvas->drawingCanvas(), play.sceneObject());
    platform::Log::Message("autoplay: tap " + play.sceneObject().name() + " in the menu");
    _afterGoal = patience;
    Reach(const_cast<platform::SceneObject&>(play.sceneObject()), bounds.center(), true);
}

// Reports what the save holds of the whole level list, then stops the engine.
void AutoplayBot::Finish() {
    const auto* list = platform::Resources::Load<LevelData>("data/LevelData");
    const auto bytes = platform::ReadFileWhole(SaveManager::SavePath(), platform::FileKind::Save);
    std::string error;
    const auto file = bytes ? SaveFileFormat::Decode(*bytes, error) : std::nullopt;
    int won = 0;
    const int count = list != nullptr ? static_cast<int>(list->levels.size()) : 0;
    // Without a decoded save file the loop does not run, and the report says 0 of the list's
    // levels are won. Without a list both numbers are 0.
    for (int i = 0; i < count && file; ++i) {
        won += file->Get(list->levels[static_cast<std::size_t>(i)].scene) == EActStatus::WIN ? 1 : 0;
    }
    platform::Log::Notice("autoplay: done: " + std::to_string(_levelsWon) + " levels played to 100 %" +
                          (_sawEnd ? ", the end scene seen" : ", the end scene not reached") +
                          "; the save holds " + std::to_string(won) + " of " + std::to_string(count) +
                          " levels won");
    _finished = true;
    platform::Engine::Current().Quit();
}

// A pair is still being revealed, compared or played out.
bool AutoplayBot::Busy(const LevelManager& manager) const {
    for (const auto& spot : manager.objectGhosts()) {
        if (spot && !Judged(*spot)) {
            return true;
        }
    }
    return false;
}

// Takes the first untriggered spot in the manager's order, and null when there is none, in which
// case PlayLevel simply tries again on the next update.
ObjectGhost* AutoplayBot::PickFirst(const LevelManager& manager) const {
    for (const auto& spot : manager.objectGhosts()) {
        if (spot && !spot->triggered()) {
            return spot.get();
        }
    }
    return nullptr;
}

// Keeps the first untriggered spot of the same kind and the first of another kind, leaving out the
// first tap itself. A wanted miss falls back to the match when no other kind is left. When there
// is no match to return, the spot is null and the caller must check it before use.
std::pair<ObjectGhost*, bool> AutoplayBot::PickSecond(const LevelManager& manager, const ObjectGhost& first,
                                                      bool miss) const {
    ObjectGhost* match = nullptr;
    ObjectGhost* other = nullptr;
    for (const auto& entry : manager.objectGhosts()) {
        ObjectGhost* spot = entry.get();
        if (spot == nullptr || spot == &first || spot->triggered()) {
            continue;
        }
        if (KindOf(*spot) == KindOf(first)) {
            match = match != nullptr ? match : spot;
        } else {
            other = other != nullptr ? other : spot;
        }
    }
    // The last pair left has no wrong spot to miss with.
    if (miss && other != nullptr) {
        return {other, true};
    }
    return {match, match == nullptr};
}

void AutoplayBot::Tap(const ObjectGhost& spot) {
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr) {
        platform::Log::Error("autoplay: no main camera to tap through");
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(spot.transform().position());
    // Must be set before Reach, which uses it as the wait directly after a pointer tap; with keys
    // it is used only once Enter has been pressed.
    _afterGoal = pause;
    Reach(const_cast<platform::SceneObject&>(spot.sceneObject()), {screen.x, screen.y}, false);
}

void AutoplayBot::Reach(platform::SceneObject& object, glm::vec2 screen, bool releaseNextFrame) {
    if (!keys) {
        TapAt(screen, releaseNextFrame);
        _wait = _afterGoal;
        return;
    }
    // The path and the key count belong to one goal. Left over from the previous one, they would
    // rule out neighbours and use up the limit too early.
    _goal = &object;
    _passed.clear();
    _keysPressed = 0;
}

// Arrows lead the selection (the menu's) or the ring (a scene's) step by step to the goal, the
// nearest to it of the four neighbours each time, and never back to where it has been.
void AutoplayBot::StepTowardsGoal() {
    platform::SceneObject* goal = _goal.get();
    const KeyboardPlay* ring = platform::FindObjectOfType<KeyboardPlay>();
    platform::EventSystem* events = platform::EventSystem::current();
    // A goal with a Selectable is reached through the event system's selection, any other through
    // the ring of KeyboardPlay. The rest of the method follows this one choice.
    const bool onInterface = goal != nullptr && goal->GetComponent<platform::Selectable>() != nullptr;
    // The goal is a reference that may have become null since Reach stored it. Without it, or
    // without the part that moves towards it, no key can help, so the run ends.
    if (goal == nullptr || (onInterface ? events == nullptr : ring == nullptr)) {
        platform::Log::Error("autoplay: nothing the keys can move to reach the next tap");
        _goal = nullptr;
        Finish();
        return;
    }
    const platform::SceneObject* at = onInterface ? events->currentSelectedGameObject() : ring->focused();
    // The goal is dropped together with the Enter press, so that Update returns to choosing by
    // scene after the wait.
    if (at == goal) {
        PressKey(platform::Key::Return);
        _goal = nullptr;
        _wait = _afterGoal;
        return;
    }
    // At most 64 arrows are pressed for one goal; the next step gives up, so a goal that cannot be
    // reached does not keep the bot going forever.
    if (++_keysPressed > 64) {
        platform::Log::Error("autoplay: the arrows do not reach " + goal->name());
        _goal = nullptr;
        Finish();
        return;
    }
    std::vector<KeyboardPlay::Target> targets =
        ring != nullptr ? ring->Targets() : std::vector<KeyboardPlay::Target>();
    // Gives the screen position of an object, or nothing when it is no Selectable or not among the
    // ring's targets. Objects without a position are not considered as a next step.
    const auto where = [&](const platform::SceneObject* object) -> std::optional<glm::vec2> {
        if (object == nullptr) {
            return std::nullopt;
        }
        if (onInterface) {
            const auto* selectable = object->GetComponent<platform::Selectable>();
            return selectable != nullptr ? std::optional(selectable->screenCenter()) : std::nullopt;
        }
        for (const auto& target : targets) {
            if (target.object == object) {
                return target.screen;
            }
        }
        return std::nullopt;
    };
    const auto neighbour = [&](glm::vec2 direction) -> platform::SceneObject* {
        if (!onInterface) {
            return ring->Neighbour(direction);
        }
        const auto* selectable = at != nullptr ? at->GetComponent<platform::Selectable>() : nullptr;
        const platform::Selectable* next =
            selectable != nullptr ? selectable->FindSelectable(direction) : nullptr;
        return next != nullptr ? &const_cast<platform::Selectable*>(next)->sceneObject() : nullptr;
    };
    // The current place is recorded before the neighbours are compared, so a later step cannot
    // lead back to it.
    _passed.emplace_back(const_cast<platform::SceneObject*>(at));
    const std::optional<glm::vec2> goalAt = where(goal);
    const std::pair<glm::vec2, platform::Key> arrows[] = {{{-1.0f, 0.0f}, platform::Key::Left},
                                                          {{1.0f, 0.0f}, platform::Key::Right},
                                                          {{0.0f, 1.0f}, platform::Key::Up},
                                                          {{0.0f, -1.0f}, platform::Key::Down}};
    // Right stays the choice when nothing is selected yet or when no neighbour qualifies, so a key
    // is pressed in each step and the count above keeps rising.
    platform::Key best = platform::Key::Right;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& [direction, key] : arrows) {
        const platform::SceneObject* next = at != nullptr ? neighbour(direction) : nullptr;
        const auto nextAt = where(next);
        if (next == nullptr || !nextAt || !goalAt ||
            std::find(_passed.begin(), _passed.end(),
                      platform::Ref<platform::SceneObject>(const_cast<platform::SceneObject*>(next))) !=
                _passed.end()) {
            continue;
        }
        // The goal itself gets -1, below any real distance, so it wins whenever it is a neighbour.
        // Otherwise, with neighbours 40 and 30 pixels from the goal, the one at 30 is taken; on a
        // tie the earlier arrow in the table stays.
        const float distance = next == goal ? -1.0f : glm::distance(*nextAt, *goalAt);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = key;
        }
    }
    PressKey(best);
    // The key is read in the next frame; the one after shows where it led.
    _wait = 2;
}

void AutoplayBot::PressKey(platform::Key key) {
    // Both events are queued in the same update, so no key is left held down for a later one to
    // release.
    auto& input = platform::Input::Current();
    input.Push({platform::InputEvent::Kind::KeyDown, 0, {}, key});
    input.Push({platform::InputEvent::Kind::KeyUp, 0, {}, key});
}

// Interface buttons click on a release in a later frame than the press; scene targets take both
// in one.
void AutoplayBot::TapAt(glm::vec2 point, bool releaseNextFrame) {
    auto& input = platform::Input::Current();
    // The move is queued first so that the pointer is already at the point when the press arrives.
    input.Push({platform::InputEvent::Kind::MouseMove, 0, point, platform::Key::Unknown});
    input.Push({platform::InputEvent::Kind::MouseDown, 0, point, platform::Key::Unknown});
    if (releaseNextFrame) {
        // Update pushes the matching release at this same point on its next call.
        _release = point;
    } else {
        input.Push({platform::InputEvent::Kind::MouseUp, 0, point, platform::Key::Unknown});
    }
}

} // namespace Tamboro::ZibboGloomfen
