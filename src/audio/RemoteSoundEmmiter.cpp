/*
 * Lets scene events start sounds at this object's position: one operation plays the stored
 * request, the other passes a single clip to GlobalSoundEmmiter at volume argument 1.0 after an
 * optional repeat check.
 */
#include "audio/RemoteSoundEmmiter.h"

#include "audio/GlobalSoundEmmiter.h"
#include "audio/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterRemoteSoundEmmiterTypes() {
    platform::RegisterClass<RemoteSoundEmmiter, platform::Behaviour>("Tamboro.Tools.RemoteSoundEmmiter")
        .Field("resource", &RemoteSoundEmmiter::resource)
        .Field("preventRepeat", &RemoteSoundEmmiter::preventRepeat)
        .Operation("PlayAudioBank", &RemoteSoundEmmiter::PlayAudioBank)
        .Operation("PlayAudio3D", &RemoteSoundEmmiter::PlayAudio3D);
}

void RemoteSoundEmmiter::PlayAudioBank() {
    resource.Play(transform().position(), &sceneObject());
}

void RemoteSoundEmmiter::PlayAudio3D(platform::AudioClip* clip) {
    if (clip == nullptr) {
        return;
    }
    if (preventRepeat && clip->instanceId() == _lastClipID) {
        return;
    }
    GlobalSoundEmmiter::PlaySound(clip, transform().position(), 1.0f);
    // Recorded even while preventRepeat is off, so switching it on later already blocks the last
    // clip. With it on, A, A plays once, but A, B, A plays three times.
    _lastClipID = clip->instanceId();
}

} // namespace Tamboro::Tools
