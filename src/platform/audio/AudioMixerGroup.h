#pragma once

#include "platform/object/Object.h"

#include <string>

namespace platform {

/// A bus of the mixer: its own volume in decibels, under a parent bus (none for the master).
class AudioMixerGroup final : public Object {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent);

    const std::string& name() const override { return _name; }
    void SetName(std::string name) override { _name = std::move(name); }
    AudioMixerGroup* parent() const { return _parent; }

    float volume() const { return _volume; }
    void SetVolume(float decibels) { _volume = decibels; }
    /// The linear gain of this group and all its parents.
    float gain() const;

private:
    std::string _name;
    AudioMixerGroup* _parent;
    float _volume = 0.0f;
};

/// Decibels to a linear gain; -80 dB and below are silence.
float DecibelsToGain(float decibels);
/// The decibels of a volume slider's level between 0 (silent, -80 dB) and 1 (full, 0 dB), so
/// halfway sounds half as loud.
float LevelToDecibels(float level);

} // namespace platform
