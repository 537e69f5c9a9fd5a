#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <glm/glm.hpp>
#include <optional>
#include <string>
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
/// kinds, which a child would have to remember. Each step is logged with "autoplay:".
class AutoplayBot : public platform::Behaviour {
public:
    /// Frames between two actions, so every animation and event of a tap can run.
    int pause = 12;
    /// Frames before a tap in the menu or on the map is tried again when nothing came of it.
    int patience = 600;

    void Update() override;

    int pairsTried() const { return _pairsTried; }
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
    ObjectGhost* PickSecond(const LevelManager& manager, const ObjectGhost& first, bool miss) const;
    void Tap(const ObjectGhost& spot);

    platform::Ref<ObjectGhost> _first;
    int _wait = 0;
    int _pairsTried = 0;
    int _levelsWon = 0;
    int _level = 0;
    bool _levelReported = false;
    bool _sawEnd = false;
    bool _finished = false;
    std::optional<glm::vec2> _release;
    std::string _scene;
};

} // namespace Tamboro::ZibboGloomfen
