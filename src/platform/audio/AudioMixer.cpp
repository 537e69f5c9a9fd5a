/*
 * Keeps a tree of volume groups and a table of names that each lead to one group. Setting or
 * reading a parameter looks up its name and goes straight to that group, which holds the value;
 * the mixer stores no copy.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

void RegisterAudioMixerTypes() {
    RegisterClass<AudioMixer, DataAsset>("AudioMixer");
    RegisterClass<AudioMixerGroup, Object>("AudioMixerGroup");
}

AudioMixer::AudioMixer() {
    SetName("Mixer");
    // The master must be the first group: master() returns the front of the list, and AddGroup
    // falls back to it as parent.
    _groups.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr));
}

std::unique_ptr<AudioMixer> AudioMixer::CreateDefault() {
    auto mixer = std::make_unique<AudioMixer>();
    mixer->ExposeParameter("Music_Volume", mixer->AddGroup("Music"));
    mixer->ExposeParameter("Outdoor_Volume", mixer->AddGroup("Outdoor"));
    // No parameter is exposed for this group, so SetFloat cannot reach it.
    mixer->AddGroup("Effects");
    return mixer;
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    _groups.push_back(
        std::make_unique<AudioMixerGroup>(std::move(name), parent != nullptr ? parent : &master()));
    // Groups are held by pointer, so this reference and those in the parameters stay valid as the
    // list grows.
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& group : _groups) {
        // Names are not checked for duplicates when added; the first group added wins.
        if (group->name() == name) {
            return group.get();
        }
    }
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::groups() const {
    std::vector<AudioMixerGroup*> result;
    for (const auto& group : _groups) {
        result.push_back(group.get());
    }
    return result;
}

bool AudioMixer::ExposeParameter(std::string name, AudioMixerGroup& group) {
    if (Find(name) != nullptr) {
        return false;
    }
    _parameters.push_back({std::move(name), &group});
    return true;
}

const AudioMixer::Parameter* AudioMixer::Find(std::string_view name) const {
    for (const auto& parameter : _parameters) {
        if (parameter.name == name) {
            // Points into the vector, so it holds only until the next parameter is exposed.
            return &parameter;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    const Parameter* parameter = Find(name);
    if (parameter == nullptr) {
        Log::Error("the mixer exposes no parameter \"" + std::string(name) + "\"");
        return false;
    }
    parameter->group->SetVolume(decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    const Parameter* parameter = Find(name);
    // Unlike SetFloat this logs nothing, and it leaves the caller's value untouched.
    if (parameter == nullptr) {
        return false;
    }
    decibels = parameter->group->volume();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    // An unknown name is logged and returns false, as in SetFloat.
    return SetFloat(name, 0.0f);
}

} // namespace platform
