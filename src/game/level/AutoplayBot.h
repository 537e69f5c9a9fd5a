#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"

#include <glm/glm.hpp>

namespace Tamboro::ZibboGloomfen {

class LevelManager;
class ObjectGhost;

/// Plays the level in the scene as a child would, through the same pointer input: it taps a
/// hiding spot, then its match (or, every third pair, on purpose a wrong one), waits for the
/// ghosts' animations and the judgement, and goes on until the level is won; then it asks the
/// engine to stop. It may read the ghosts' kinds, which a child would have to remember. Each
/// step is logged with "autoplay:".
class AutoplayBot : public platform::Behaviour {
public:
    /// Frames between two actions, so every animation and event of a tap can run.
    int pause = 12;
    /// Frames to wait after the win before the engine stops (the end-of-level steps play).
    int linger = 90;

    void Update() override;

    int pairsTried() const { return _pairsTried; }
    bool finished() const { return _finished; }

private:
    bool Busy(const LevelManager& manager) const;
    ObjectGhost* PickFirst(const LevelManager& manager) const;
    ObjectGhost* PickSecond(const LevelManager& manager, const ObjectGhost& first, bool miss) const;
    void Tap(const ObjectGhost& spot);

    platform::Ref<ObjectGhost> _first;
    int _wait = 0;
    int _pairsTried = 0;
    int _lingering = -1;
    bool _finished = false;
    bool _warnedNoLevel = false;
};

} // namespace Tamboro::ZibboGloomfen
