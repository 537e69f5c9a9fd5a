#pragma once

#include "platform/drawing/Sprite.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {

class LevelManager;

/// A row of small pictures, one per pair of the level, each turning from `emptySprite` to
/// `fullSprite` (with a little bounce) as a pair is found, when its ghosts start their win: how
/// far along the level is, for a child who cannot read a number.
class PairProgress : public platform::Behaviour {
public:
    platform::Ref<platform::Sprite> emptySprite;
    platform::Ref<platform::Sprite> fullSprite;
    /// From one picture's centre to the next, in world units.
    float spacing = 0.8f;
    std::string sortingLayerName = "UI";
    int sortingOrder = 10;
    /// Seconds of the bounce of a picture that fills.
    float bounce = 0.45f;

    void Update() override;

    int slots() const { return static_cast<int>(_state->slots.size()); }
    int filled() const { return _state->filled; }

private:
    struct State {
        std::vector<platform::Ref<platform::SceneObject>> slots;
        int filled = 0;
        float sinceFill = -1.0f;
    };

    void Layout(int count);
    void Fill(int count);

    platform::RunState<State> _state;
};

} // namespace Tamboro::ZibboGloomfen
