#pragma once

#include "platform/audio/AudioMixerGroup.h"
#include "platform/resources/DataAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Groups of sources under one master, and named parameters in decibels, each driving one group's
/// volume. The engine's mixer is the default one: "Master" with "Music", "Outdoor" (ambience)
/// and "Effects" under it; "Music_Volume" drives "Music" and "Outdoor_Volume" drives "Outdoor".
class AudioMixer final : public DataAsset {
public:
    AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    static std::unique_ptr<AudioMixer> CreateDefault();

    AudioMixerGroup& master() const { return *_groups.front(); }
    /// A group under the given parent (the master when none).
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view name) const;
    std::vector<AudioMixerGroup*> groups() const;

    /// Makes a parameter drive the group's volume; false when the name is taken.
    bool ExposeParameter(std::string name, AudioMixerGroup& group);
    /// False, with a logged error, for a parameter that is not exposed.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;
    /// Back to 0 dB.
    bool ClearFloat(std::string_view name);

private:
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* Find(std::string_view name) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

} // namespace platform
