#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/object/SceneObject.h"

#include <glm/glm.hpp>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// Plays a scene's tap targets with keys or a pad: the arrows move `ring` between the level
/// buttons of the map that are open, or between the hiding spots of a level still to find, and
/// Enter, Space or the pad's A taps the one ringed, as a finger would. The ring shows once keys
/// are used and goes when a finger or the mouse presses. Keys do nothing while something covers
/// the scene (the transition, a pop-up) or the touch dispatcher is paused.
class KeyboardPlay : public platform::Behaviour {
public:
    platform::Ref<platform::SceneObject> ring;
    /// How much larger than its target the ring is drawn.
    float margin = 1.15f;

    KeyboardPlay() = default;
    KeyboardPlay(const KeyboardPlay& other) = default;

    /// A place the keys can reach: its object and where it shows on the screen.
    struct Target {
        platform::SceneObject* object = nullptr;
        glm::vec2 screen{0.0f};
        glm::vec2 worldCentre{0.0f};
        glm::vec2 worldSize{1.0f};
        /// Where the ring goes first: on the map the next level to play.
        bool first = false;
    };

    /// The targets the keys can reach now, in the scene's order.
    std::vector<Target> Targets() const;
    /// The ringed target; null when none.
    platform::SceneObject* focused() const;
    /// Where an arrow in the screen direction leads from the ringed target (the first target
    /// when none is ringed); null when it leads nowhere.
    platform::SceneObject* Neighbour(glm::vec2 direction) const;
    /// The ring is shown (keys were used since the last press of a pointer).
    bool ringShown() const { return _state->shown; }

    void Update() override;
    void LateUpdate() override;

private:
    struct State {
        platform::Ref<platform::SceneObject> focused;
        glm::vec2 lastScreen{0.0f};
        bool shown = false;
        /// The press next seen is the ring's own tap, not a finger's.
        bool ownPress = false;
    };

    bool Covered() const;
    void Move(glm::vec2 direction);
    void Tap(const Target& target);
    void PlaceRing(const Target* target);

    platform::RunState<State> _state;
};

} // namespace Tamboro::ZibboGloomfen
