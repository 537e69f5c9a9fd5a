#pragma once

#include "platform/object/Behaviour.h"

#include <string>

namespace Tamboro::ZibboGloomfen {

/// Beside a volume slider of the settings: the slider's onValueChanged calls SetLevel, which sets
/// the player's level of `parameter` through the volume manager; when it starts it puts the
/// slider of its object at the level held.
class VolumeSlider : public platform::Behaviour {
public:
    VolumeSlider() = default;
    VolumeSlider(const VolumeSlider& other) = default;

    /// "Music_Volume" or "Sounds_Volume".
    std::string parameter = "Music_Volume";

    void SetLevel(float level);

    void Start() override;
};

} // namespace Tamboro::ZibboGloomfen
