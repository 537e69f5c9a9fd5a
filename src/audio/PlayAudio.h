#pragma once

#include "audio/ClipBankSelections.h"
#include "audio/SoundContainer.h"
#include "audio/SourceBankSelections.h"
#include "core/Property/MinMaxSlider.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/SceneObject.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>

namespace Tamboro::Tools {

/// A stored sound request: a clip of a clip bank, optionally a source template of a source bank,
/// and how to play it (pitch rule, loop, attached to an object or not, on a named speaker or not).
class PlayAudio {
public:
    PlayAudio();

    std::string _name;
    /// A speaker holds one sound at a time; empty for none.
    std::string speaker;
    DataEnum_ClipBank play;
    DataEnum_SourceBank with;
    /// Draw the pitch from `slider` on every play, instead of `Pitch`.
    bool useRandomPitch = false;
    Property::MinMaxSlider slider;
    /// The playing source becomes a child of the object passed to the play call.
    bool attachToObject = false;
    bool loop = false;

    const std::string& name() const { return _name; }
    /// Run time only; the pitch used when `useRandomPitch` is off.
    float Pitch() const { return _pitch; }
    void Pitch(float value) { _pitch = value; }

    /// Plays the bank's clip at the position (local to the object when attached); none when the
    /// clip selection is not set or outside its bank.
    std::shared_ptr<SoundContainer> Play(const glm::vec3& position, platform::SceneObject* object);
    /// At the object's world position, with the object passed on.
    std::shared_ptr<SoundContainer> Play(platform::SceneObject* object);
    /// Plays this clip instead of the bank's, with this request's template, pitch rule, loop and
    /// attachment; at the world origin, or on the object itself when attached.
    void PlayAudioClip(platform::AudioClip* clip, const glm::vec3& position, platform::SceneObject* object);

    /// The pitch of the next play: drawn from the slider, or `Pitch`.
    float NextPitch() const;

private:
    float _pitch = 1.0f;
};

} // namespace Tamboro::Tools
