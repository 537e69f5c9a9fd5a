#pragma once

#include "platform/object/Behaviour.h"

#include <string>

namespace Tamboro::ZibboGloomfen {

/// Beside a volume slider of the menus: the slider's onValueChanged calls SetLevel, which sets and
/// keeps the player's level of `parameter` through the volume manager; when it starts it puts the
/// slider of its object at the stored level.
class VolumeSlider : public platform::Behaviour {
public:
    VolumeSlider() = default;
    VolumeSlider(const VolumeSlider& other) = default;

    /// "Music_Volume" or "Outdoor_Volume".
    std::string parameter = "Music_Volume";

    void SetLevel(float level);

    void Start() override;
};

} // namespace Tamboro::ZibboGloomfen
