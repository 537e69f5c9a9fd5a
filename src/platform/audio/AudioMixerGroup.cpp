/*
 * Turns decibel volumes into linear gain, multiplying a group's own factor by those of its parents
 * up to the master.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <cmath>

namespace platform {

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixerGroup* parent)
    : _name(std::move(name)), _parent(parent) {}

float AudioMixerGroup::gain() const {
    float result = 1.0f;
    for (const AudioMixerGroup* group = this; group != nullptr; group = group->_parent) {
        result *= DecibelsToGain(group->_volume);
    }
    return result;
}

float DecibelsToGain(float decibels) {
    if (decibels <= -80.0f) {
        return 0.0f;
    }
    // 20 dB is a factor of ten: -20 gives 0.1.
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace platform
