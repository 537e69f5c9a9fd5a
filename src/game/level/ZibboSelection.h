#pragma once

#include "animation/InteractionController.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/services/EngineState.h"

#include <string_view>

namespace Tamboro::ZibboGloomfen {

/// Points the level map at the last level won: plays the interaction of that index on the
/// controller of its own object. The index is kept in the preferences, so the map still rings
/// that level after a restart.
class ZibboSelection : public platform::Behaviour {
public:
    static constexpr std::string_view PreferenceKey = "lastPlayedLevel";

    ZibboSelection() = default;
    ZibboSelection(const ZibboSelection& other) = default;

    /// The index of the level last won. What the preferences could not keep holds for this
    /// engine only.
    static int& lastplayed() { return _lastplayed->index; }
    /// A level won: the map rings it from now on, in this run and the next.
    static void Remember(int index);

    void Awake() override;

private:
    /// The kept index, when the preferences hold one this map has.
    static void Recall(int levels);

    platform::RunState<platform::Ref<Tools::InteractionController>> _controller;
    struct LastPlayed {
        int index = 0;
    };
    static inline platform::EngineState<LastPlayed> _lastplayed;
};

} // namespace Tamboro::ZibboGloomfen
