#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/object/Behaviour.h"

namespace Tamboro::ZibboGloomfen {

/// Scene events for the start of a scene that needs no story step: what its Start fires (music,
/// a fanfare), and what fires `delay` seconds later (the way on), unless the object goes first.
class PlayOnStart : public platform::Behaviour {
public:
    PlayOnStart() = default;
    PlayOnStart(const PlayOnStart& other) = default;

    platform::SceneEvent onStart;
    /// Seconds of game time until `onDelay`; negative for never.
    float delay = -1.0f;
    platform::SceneEvent onDelay;

    void Start() override;
};

} // namespace Tamboro::ZibboGloomfen
