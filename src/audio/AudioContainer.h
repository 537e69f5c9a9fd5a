#pragma once

#include "animation/ContainerOf.h"
#include "audio/AudioPlayer.h"
#include "audio/ClipBankSelections.h"
#include "audio/SourceBankSelections.h"
#include "core/GUIDSelect.h"
#include "core/Property/MinMaxSlider.h"

namespace Tamboro::Tools {

/// A sound for the pooled audio manager, played by an audio controller with its own object.
struct AudioContainer : ContainerOf<AudioPlayer> {
    AudioContainer();

    /// Its selected value is the speaker key, used when `useSpeaker` is set.
    GUIDSelect speaker;
    bool useSpeaker = false;
    DataEnum_AudioClipBank play;
    DataEnum_AudioSourceBank with;
    bool useRandomPitch = false;
    /// The source never goes back to the pool: it is destroyed when the sound ends.
    bool detachFromPool = false;
    Property::MinMaxSlider slider;
    /// The source becomes a child of the controller's object.
    bool attachToObject = false;
    bool loop = false;

    float Pitch() const { return _pitch; }
    void Pitch(float value) { _pitch = value; }

    /// None when the clip selection is not set or outside its bank.
    std::shared_ptr<AudioPlayer> Play(platform::SceneObject* object) override;
    std::shared_ptr<AudioPlayer> Play(platform::SceneObject* object, float pitch);
    /// The release of a detached source: it goes with its object.
    static void AutoDelete(Player& player);

private:
    float _pitch = 1.0f;
};

} // namespace Tamboro::Tools
