/*
 * Converts between linear levels and decibels, and multiplies gains up the chain of mixer groups.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixerGroup* parent)
    : _name(std::move(name)), _parent(parent) {}

float AudioMixerGroup::gain() const {
    float result = 1.0f;
    // Decibels add where gains multiply: -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01,
    // and one silent group silences those below it.
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
        result *= DecibelsToGain(group->_volume);
    }
    return result;
}

float LevelToDecibels(float level) {
    constexpr float Silent = -80.0f;
    const float clamped = std::clamp(level, 0.0f, 1.0f);
    return clamped <= 1e-4f ? Silent : std::max(Silent, 20.0f * std::log10(clamped));
}

float DecibelsToGain(float decibels) {
    if (decibels <= -80.0f) {
        return 0.0f;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace platform
