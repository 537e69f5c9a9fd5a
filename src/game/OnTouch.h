#pragma once

#include "game/StateAble.h"
#include "game/TriggerSelection.h"
#include "input/ITouchable.h"

#include <cstdint>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// A touch target of the game: a press fires onPress; the release of the pointer that pressed
/// fires onRelease. The first release or cancel of any pointer that reaches it ends the press,
/// so a release of another finger first, or a cancel (a pop-up pausing the dispatcher), ends it
/// without onRelease. The game's states switch it on and off, and only an enabled one takes
/// presses.
class OnTouch : public StateAble, public Tamboro::Tools::ITouchableAndRelease {
public:
    std::vector<TriggerSelection> onPress;
    std::vector<TriggerSelection> onRelease;

    OnTouch() = default;
    OnTouch(const OnTouch& other) = default;

    std::int32_t IdInterraction() const override { return _idInterraction; }
    bool Enabled() const override { return _touchEnabled; }
    void Enabled(bool value) override { _touchEnabled = value; }

    void OnPress(const Tamboro::Tools::PointerDataPtr& pe) override;
    void OnRelease(const Tamboro::Tools::PointerDataPtr& pe) override;

private:
    std::int32_t _idInterraction = 0;
    bool _touchEnabled = true;
};

} // namespace Tamboro::ZibboGloomfen
