/*
 * Maps a slider level to the decibel volume of the mixer group named by `group`, and back. Each
 * call looks the group up by name, so a change of the field takes effect at the next call.
 */
#include "platform/audio/MixerGroupVolume.h"

#include "platform/TypeRegistrations.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float Silent = -80.0f;

} // namespace

float MixerGroupVolume::LevelToDecibels(float level) {
    const float clamped = std::clamp(level, 0.0f, 1.0f);
    // The logarithm has no finite value at 0, so tiny levels skip it; 0.1 gives -20 dB.
    return clamped <= 1e-4f ? Silent : std::max(Silent, 20.0f * std::log10(clamped));
}

void MixerGroupVolume::SetLevel(float level) {
    AudioMixerGroup* found = Audio::Current().mixer().FindGroup(group);
    if (found == nullptr) {
        Log::Error("No mixer group '" + group + "' for the volume of " + name());
        return;
    }
    found->SetVolume(LevelToDecibels(level));
}

float MixerGroupVolume::level() const {
    const AudioMixerGroup* found = Audio::Current().mixer().FindGroup(group);
    // A group at -80 dB reads as exactly 0, not the 0.0001 the power would give.
    if (found == nullptr || found->volume() <= Silent) {
        return found == nullptr ? 1.0f : 0.0f;
    }
    return std::clamp(std::pow(10.0f, found->volume() / 20.0f), 0.0f, 1.0f);
}

void RegisterMixerGroupVolumeTypes() {
    RegisterClass<MixerGroupVolume, Behaviour>("MixerGroupVolume")
        .Field("group", &MixerGroupVolume::group)
        .Operation("SetLevel", &MixerGroupVolume::SetLevel);
}

} // namespace platform
