/*
 * Turns a stored sound request into calls on the global emitter. The play methods settle the
 * parent and the pitch, then hand everything over. Play goes by the bank's clip and the speaker
 * and returns the container, while PlayAudioClip takes a clip directly and returns nothing.
 */
#include "audio/PlayAudio.h"

#include "audio/GlobalSoundEmmiter.h"
#include "audio/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterPlayAudioTypes() {
    platform::RegisterRecord<PlayAudio>("Tamboro.Tools.PlayAudio")
        .Field("_name", &PlayAudio::_name)
        .Field("speaker", &PlayAudio::speaker)
        .Field("play", &PlayAudio::play)
        .Field("with", &PlayAudio::with)
        .Field("useRandomPitch", &PlayAudio::useRandomPitch)
        .Field("slider", &PlayAudio::slider)
        .Field("attachToObject", &PlayAudio::attachToObject)
        .Field("loop", &PlayAudio::loop);
}

PlayAudio::PlayAudio() {
    // The allowed limits are -3 to 3, but the chosen range starts as the single point 1, the same
    // value as the default of `_pitch`.
    slider.limitMin = -3.0f;
    slider.limitMax = 3.0f;
    slider.min = 1.0f;
    slider.max = 1.0f;
}

float PlayAudio::NextPitch() const {
    return useRandomPitch ? slider.Random() : _pitch;
}

std::shared_ptr<SoundContainer> PlayAudio::Play(const glm::vec3& position, platform::SceneObject* object) {
    const ClipBank* bank = play.Item().get();
    // The null test must come first, since the size is read through `bank`. With 3 clips, indexes
    // 0 to 2 pass, while -1 and 3 return null.
    if (bank == nullptr || play.Index() < 0 || play.Index() >= static_cast<int>(bank->audioClips.size())) {
        return nullptr;
    }
    platform::Transform* parent = attachToObject && object != nullptr ? &object->transform() : nullptr;
    return GlobalSoundEmmiter::PlaySound(play, with, position, NextPitch(), loop, parent, speaker);
}

std::shared_ptr<SoundContainer> PlayAudio::Play(platform::SceneObject* object) {
    const glm::vec3 position = object != nullptr ? object->transform().position() : glm::vec3(0.0f);
    return Play(position, object);
}

void PlayAudio::PlayAudioClip(platform::AudioClip* clip, const glm::vec3&, platform::SceneObject* object) {
    platform::Transform* parent = attachToObject && object != nullptr ? &object->transform() : nullptr;
    // `speaker` is not passed on, so this neither interrupts nor occupies one.
    GlobalSoundEmmiter::PlaySound(clip, with, glm::vec3(0.0f), NextPitch(), {}, loop, {}, parent);
}

} // namespace Tamboro::Tools
