#pragma once

#include "platform/input/Input.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tamboro::ZibboGloomfen {

class ButtonStoryStatus;
class LevelManager;
class MenuLaunchGame;
class ObjectGhost;

/// Plays the whole game as a child would, through the same pointer input: in the menu it taps
/// Play; on the level map the first level still to win; in a level a hiding spot, then its match
/// (or, every third pair, on purpose a wrong one), waiting for the ghosts' animations and the
/// judgement, until the level is won and leads back to the map; after the end scene, back in the
/// menu, it reports what the save holds and asks the engine to stop. It may read the ghosts'
/// kinds, which a child would have to remember. Each step is logged with "autoplay:". With `keys`
/// it plays through the arrows and Enter alone, as a child at a keyboard or a pad would.
class AutoplayBot : public platform::Behaviour {
public:
    /// Plays with keys only: the arrows move to what would be tapped, Enter taps it.
    bool keys = false;
    /// Frames between two actions, so every animation and event of a tap can run.
    int pause = 12;
    /// Frames before a tap in the menu or on the map is tried again when nothing came of it.
    int patience = 600;

    void Update() override;

    /// Two spots tapped, whether they matched or not.
    int triesMade() const { return _tries; }
    int levelsWon() const { return _levelsWon; }
    bool finished() const { return _finished; }

private:
    void PlayLevel(LevelManager& manager);
    void OnMap(const std::vector<ButtonStoryStatus*>& buttons);
    void OnMenu(const MenuLaunchGame& play);
    void Finish();
    void TapAt(glm::vec2 screen, bool releaseNextFrame);
    bool Busy(const LevelManager& manager) const;
    ObjectGhost* PickFirst(const LevelManager& manager) const;
    /// The spot to tap second, and whether it is a miss.
    std::pair<ObjectGhost*, bool> PickSecond(const LevelManager& manager, const ObjectGhost& first,
                                             bool miss) const;
    void Tap(const ObjectGhost& spot);
    /// Taps the object at the screen point, or with keys, makes it the goal of the arrows.
    void Reach(platform::SceneObject& object, glm::vec2 screen, bool releaseNextFrame);
    /// One key towards the goal, or Enter once it is selected.
    void StepTowardsGoal();
    void PressKey(platform::Key key);

    platform::Ref<ObjectGhost> _first;
    int _wait = 0;
    int _tries = 0;
    int _pairs = 0;
    platform::Ref<platform::SceneObject> _goal;
    std::vector<platform::Ref<platform::SceneObject>> _passed;
    int _keysPressed = 0;
    /// Frames to wait once the goal is tapped.
    int _afterGoal = 0;
    int _levelsWon = 0;
    int _level = 0;
    bool _levelReported = false;
    bool _sawEnd = false;
    bool _finished = false;
    std::optional<glm::vec2> _release;
    std::string _scene;
};

} // namespace Tamboro::ZibboGloomfen
