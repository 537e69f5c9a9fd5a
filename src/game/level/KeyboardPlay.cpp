/*
 * Lets arrow keys move a ring over whatever can be tapped, and turns Enter or Space into a pointer
 * tap on it. Update reads the keys and changes the focus through Move and Neighbour; LateUpdate
 * then checks that the focus is still a target and places the ring. Targets is rebuilt on each
 * use, so nothing needs to be told when a spot is revealed or a level opens. The state carried
 * between frames is the focused object, whether the ring shows, its last screen position and
 * whether the coming press is the ring's own.
 */
#include "game/level/KeyboardPlay.h"

#include "game/TypeRegistrations.h"
#include "game/level/ButtonStoryStatus.h"
#include "game/level/LevelManager.h"
#include "input/TouchEventManager.h"
#include "platform/drawing/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/NavigationBlock.h"
#include "platform/ui/NavigationScope.h"

#include <algorithm>
#include <limits>

namespace Tamboro::ZibboGloomfen {

void RegisterKeyboardPlayTypes() {
    platform::RegisterClass<KeyboardPlay, platform::Behaviour>("Tamboro.ZibboGloomfen.KeyboardPlay")
        .Field("ring", &KeyboardPlay::ring)
        .Field("margin", &KeyboardPlay::margin);
}

namespace {

// Leaves keys out, unlike ChildActs, because a key press must not hide the ring it is steering.
bool PointerPressed() {
    const platform::Input& input = platform::Input::Current();
    for (const platform::Touch& touch : input.touches()) {
        if (touch.phase == platform::TouchPhase::Began) {
            return true;
        }
    }
    return input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1) || input.GetMouseButtonDown(2);
}

// The collider's extent in the world, where the finger would tap.
void Measure(const platform::SceneObject& object, KeyboardPlay::Target& target) {
    // Uses the scale inherited from all parents, so the ring fits targets under scaled holders. An
    // object with neither collider keeps its own position as centre and the target's initial size.
    const glm::vec3 scale = object.transform().lossyScale();
    const glm::vec3 at = object.transform().position();
    target.worldCentre = {at.x, at.y};
    if (const auto* box = object.GetComponent<platform::BoxCollider2D>()) {
        // The offset keeps the sign of the scale, so a mirrored object has its collider on the
        // mirrored side, while the size takes absolute values and stays positive.
        target.worldCentre += box->offset * glm::vec2(scale);
        target.worldSize = box->size * glm::abs(glm::vec2(scale));
    } else if (const auto* circle = object.GetComponent<platform::CircleCollider2D>()) {
        target.worldCentre += circle->offset * glm::vec2(scale);
        // Diameter times scale: radius 0.5 under a scale of 2 gives a square of 2 by 2.
        target.worldSize = glm::vec2(2.0f * circle->radius) * glm::abs(glm::vec2(scale));
    }
}

} // namespace

std::vector<KeyboardPlay::Target> KeyboardPlay::Targets() const {
    std::vector<Target> targets;
    const platform::Camera* camera = platform::Camera::main();
    // Screen positions need a camera; without one there are no targets, and the keys find nothing
    // to move to.
    if (camera == nullptr) {
        return targets;
    }
    auto add = [&](platform::SceneObject& object, bool first) {
        Target target;
        target.object = &object;
        target.first = first;
        Measure(object, target);
        const glm::vec3 screen =
            camera->WorldToScreenPoint({target.worldCentre, object.transform().position().z});
        target.screen = {screen.x, screen.y};
        targets.push_back(target);
    };
    // A LevelManager means a level is being played, so only its unrevealed spots count. It returns
    // even with an empty list and never falls through to map buttons.
    if (const LevelManager* manager = platform::FindObjectOfType<LevelManager>()) {
        for (const auto& spot : manager->objectGhosts()) {
            if (spot && !spot->triggered()) {
                add(spot->sceneObject(), false);
            }
        }
        return targets;
    }
    auto buttons = platform::FindObjectsOfType<ButtonStoryStatus>();
    auto place = [](const ButtonStoryStatus* button) {
        const LoadLevel* load = button->_loadLevel.get();
        return load != nullptr ? load->loadFrom : 0;
    };
    // Sorted by place in the level list, because the search for the next level below depends on
    // it. Buttons without a LoadLevel count as 0, and equal places keep their order.
    std::stable_sort(
        buttons.begin(), buttons.end(),
        [&](const ButtonStoryStatus* a, const ButtonStoryStatus* b) { return place(a) < place(b); });
    bool nextFound = false;
    for (ButtonStoryStatus* button : buttons) {
        const EActStatus status = button->GetStatus();
        if (status == EActStatus::AVAILABLE || status == EActStatus::WIN) {
            // Marks only the first available button, where the ring starts. For the statuses WIN,
            // AVAILABLE, AVAILABLE it is the second; if all are won, none is marked and the
            // reading order decides.
            const bool next = !nextFound && status == EActStatus::AVAILABLE;
            nextFound = nextFound || next;
            add(button->sceneObject(), next);
        }
    }
    return targets;
}

platform::SceneObject* KeyboardPlay::focused() const {
    return _state->focused.get();
}

// Picks the object the ring should go to without moving it. A zero direction gives a starting or
// replacement target when the focus is not among the targets, and null when it is.
platform::SceneObject* KeyboardPlay::Neighbour(glm::vec2 direction) const {
    const std::vector<Target> targets = Targets();
    if (targets.empty()) {
        return nullptr;
    }
    const platform::SceneObject* from = _state->focused.get();
    const auto current = std::find_if(targets.begin(), targets.end(),
                                      [&](const Target& target) { return target.object == from; });
    if (current == targets.end()) {
        // The ringed spot was found (or nothing was ringed): start from the first, or from the
        // one nearest where the ring last stood.
        if (from == nullptr) {
            // The marked level, if there is one, takes precedence over the position on screen.
            const auto first =
                std::find_if(targets.begin(), targets.end(), [](const Target& t) { return t.first; });
            if (first != targets.end()) {
                return first->object;
            }
            // Reading order: the top row first, then from the left.
            return std::min_element(targets.begin(), targets.end(),
                                    [](const Target& a, const Target& b) {
                                        return a.screen.y - a.screen.x * 0.25f >
                                               b.screen.y - b.screen.x * 0.25f;
                                    })
                ->object;
        }
        // The focused object still exists but is no target any more, so its last ring position
        // stands in for it.
        return std::min_element(targets.begin(), targets.end(),
                                [&](const Target& a, const Target& b) {
                                    return glm::distance(a.screen, _state->lastScreen) <
                                           glm::distance(b.screen, _state->lastScreen);
                                })
            ->object;
    }
    platform::SceneObject* best = nullptr;
    // Starting at minus infinity lets the first candidate that lies ahead win, however small its
    // score.
    float bestScore = -std::numeric_limits<float>::infinity();
    for (const Target& candidate : targets) {
        const glm::vec2 offset = candidate.screen - current->screen;
        // Positive only when the candidate lies on the side of the arrow. Zero is rejected too,
        // which also keeps an overlapping target from causing a division by zero in the score.
        const float along = glm::dot(direction, offset);
        if (candidate.object == from || along <= 0.0f) {
            continue;
        }
        // Straight ahead and near beats far or off to the side.
        const float score = along / glm::dot(offset, offset);
        // Going right, an offset of (100, 0) scores 0.01, while (200, 0) and (100, 100) both score
        // 0.005, so the near one straight ahead wins. On a tie the earlier target stays.
        if (score > bestScore) {
            bestScore = score;
            best = candidate.object;
        }
    }
    return best;
}

// True while something else has a claim on the keys or the touch dispatcher is paused; Update then
// ignores keys and LateUpdate hides the ring, but the focus is kept for afterwards.
bool KeyboardPlay::Covered() const {
    const auto* touches = platform::FindObjectOfType<Tools::TouchEventManager>();
    return platform::NavigationBlock::Held() || platform::NavigationScope::Held() ||
           (touches != nullptr && touches->paused());
}

void KeyboardPlay::Update() {
    if (PointerPressed()) {
        // A tap made by Tap arrives as an ordinary mouse press. ownPress lets the ring survive
        // that one press, while a press by the player hides it. The flag is used up here, so the
        // next press counts as the player's.
        _state->shown = _state->ownPress && _state->shown;
        _state->ownPress = false;
        return;
    }
    // Tested after the pointer, so a press on a covering pop-up still hides the ring.
    if (Covered()) {
        return;
    }
    const platform::Input& input = platform::Input::Current();
    if (input.GetKeyDown(platform::Key::Left)) {
        Move({-1.0f, 0.0f});
    } else if (input.GetKeyDown(platform::Key::Right)) {
        Move({1.0f, 0.0f});
    } else if (input.GetKeyDown(platform::Key::Up)) {
        Move({0.0f, 1.0f});
    } else if (input.GetKeyDown(platform::Key::Down)) {
        Move({0.0f, -1.0f});
    } else if (input.GetKeyDown(platform::Key::Return) || input.GetKeyDown(platform::Key::Space)) {
        const std::vector<Target> targets = Targets();
        const platform::SceneObject* focusedObject = _state->focused.get();
        const auto it = std::find_if(targets.begin(), targets.end(),
                                     [&](const Target& target) { return target.object == focusedObject; });
        // The focus may be empty or already revealed, so the key only brings the ring to a valid
        // target and taps nothing.
        if (it == targets.end()) {
            // Enter before any arrow rings the first target, as an arrow would.
            Move({0.0f, 0.0f});
            return;
        }
        Tap(*it);
    }
}

void KeyboardPlay::Move(glm::vec2 direction) {
    // Any arrow shows the ring again after a pointer press hid it, even when there is no neighbour
    // to move to.
    _state->shown = true;
    const bool hasFocus = _state->focused.get() != nullptr;
    // With no target in that direction the focus stays where it is, so the ring stops at the edge
    // and does not wrap round.
    if (platform::SceneObject* next = Neighbour(direction)) {
        _state->focused = next;
    } else if (!hasFocus) {
        _state->focused = nullptr;
    }
}

// Through the pointer's own path, so the tap does all a finger's does (feedback, sounds, a pause
// of the dispatcher).
void KeyboardPlay::Tap(const Target& target) {
    auto& input = platform::Input::Current();
    // The move comes first so that the pointer is already over the target when the button goes
    // down; the release at the same point completes the tap.
    input.Push({platform::InputEvent::Kind::MouseMove, 0, target.screen, platform::Key::Unknown});
    input.Push({platform::InputEvent::Kind::MouseDown, 0, target.screen, platform::Key::Unknown});
    input.Push({platform::InputEvent::Kind::MouseUp, 0, target.screen, platform::Key::Unknown});
    _state->shown = true;
    // Prepares Update for the press just queued, which it could not tell from a real one.
    _state->ownPress = true;
}

void KeyboardPlay::LateUpdate() {
    // An empty list stands for a hidden ring as well as for no targets, so both cases end with
    // PlaceRing(nullptr).
    const std::vector<Target> targets = _state->shown && !Covered() ? Targets() : std::vector<Target>();
    const platform::SceneObject* focusedObject = _state->focused.get();
    auto it = std::find_if(targets.begin(), targets.end(),
                           [&](const Target& target) { return target.object == focusedObject; });
    if (it == targets.end() && focusedObject != nullptr && !targets.empty()) {
        // The ringed spot was just found: the ring moves on to the nearest one left.
        _state->focused = Neighbour({0.0f, 0.0f});
        focusedObject = _state->focused.get();
        // Searched again because PlaceRing needs the Target with its measurements, not just the
        // object.
        it = std::find_if(targets.begin(), targets.end(),
                          [&](const Target& target) { return target.object == focusedObject; });
    }
    PlaceRing(it != targets.end() ? &*it : nullptr);
}

void KeyboardPlay::PlaceRing(const Target* target) {
    platform::SceneObject* shownRing = ring.get();
    if (target != nullptr) {
        // Recorded before the check for a ring object, so moving on to the nearest target works
        // without a picture too. A null target leaves the last position in place.
        _state->lastScreen = target->screen;
    }
    if (shownRing == nullptr) {
        return;
    }
    shownRing->SetActive(target != nullptr);
    if (target == nullptr) {
        return;
    }
    // The ring's picture is a unit square.
    const float z = shownRing->transform().position().z;
    // Only x and y follow the target; the ring keeps its own depth and with it its place in front
    // of or behind other objects.
    shownRing->transform().SetPosition({target->worldCentre, z});
    // margin is a factor, not a distance: at 1.2 a target of 2 by 1 gets a ring of 2.4 by 1.2.
    const glm::vec2 size = target->worldSize * margin;
    shownRing->transform().SetLocalScale({size.x, size.y, 1.0f});
}

} // namespace Tamboro::ZibboGloomfen
