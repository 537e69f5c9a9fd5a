#pragma once

#include "animation/InteractionController.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

namespace Tamboro::ZibboGloomfen {

/// Points the level map at the last level won: plays the interaction of that index on the
/// controller of its own object.
class ZibboSelection : public platform::Behaviour {
public:
    ZibboSelection() = default;
    ZibboSelection(const ZibboSelection& other) = default;

    /// The index of the level last won.
    static inline int lastplayed = 0;

    void Awake() override;

private:
    platform::RunState<platform::Ref<Tools::InteractionController>> _controller;
};

} // namespace Tamboro::ZibboGloomfen
