#pragma once

#include "game/TriggerInteraction.h"
#include "game/TriggerSelection.h"
#include "platform/object/Behaviour.h"

#include <vector>

namespace Tamboro::ZibboGloomfen {

/// A ghost copy behind a hiding spot. `Ready` is false from its creation and after each of its
/// reveal, win and fail; only the event at the end of its animations sets it again.
class Ghost : public platform::Behaviour {
public:
    std::vector<TriggerSelection> onFail;
    std::vector<TriggerSelection> onWin;
    std::vector<TriggerSelection> onTouch;

    int Identifier() const { return _identifier; }
    void Identifier(int identifier) { _identifier = identifier; }
    bool Ready() const { return _ready; }
    /// Its pair is found: its win has begun (the level counts the pair once the win has ended).
    bool Winning() const { return _winning; }

    void OnTouch();
    void OnWin();
    void OnFail();
    void OnAnimationEnd();

private:
    int _identifier = 0;
    bool _ready = false;
    bool _winning = false;
};

} // namespace Tamboro::ZibboGloomfen
