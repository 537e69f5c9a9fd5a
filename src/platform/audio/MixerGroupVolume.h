#pragma once

#include "platform/object/Behaviour.h"

#include <string>

namespace platform {

/// Sets the volume of one group of the engine's mixer from a level between 0 (silent) and 1
/// (full), as a volume slider gives it; the level maps to decibels, so halfway sounds half as loud.
class MixerGroupVolume final : public Behaviour {
public:
    std::string group = "Music";

    MixerGroupVolume() = default;
    MixerGroupVolume(const MixerGroupVolume& other) = default;

    void SetLevel(float level);
    /// The group's level now; 1 when there is no such group.
    float level() const;
    static float LevelToDecibels(float level);
};

} // namespace platform
