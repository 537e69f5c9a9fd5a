/*
 * Turns a configured sound into a request to the pooled audio manager, taking pitch, position,
 * parent and speaker key from its fields. For a detached sound it then swaps the release handlers,
 * so that the source is destroyed instead of handed back.
 */
#include "audio/AudioContainer.h"

#include "audio/PooledAudioManager.h"
#include "platform/scene/World.h"

namespace Tamboro::Tools {

AudioContainer::AudioContainer() {
    // The pitch range starts as the single value 1, inside limits of -3 to 3.
    slider.limitMin = -3.0f;
    slider.limitMax = 3.0f;
    slider.min = 1.0f;
    slider.max = 1.0f;
}

std::shared_ptr<AudioPlayer> AudioContainer::Play(platform::SceneObject* object) {
    return Play(object, useRandomPitch ? slider.Random() : _pitch);
}

std::shared_ptr<AudioPlayer> AudioContainer::Play(platform::SceneObject* object, float pitch) {
    const AudioClipBank* bank = play.Item().get();
    // Checked first, so a selection without a clip never reaches the manager.
    if (bank == nullptr || bank->ClipAt(play.Index()) == nullptr) {
        return nullptr;
    }
    const glm::vec3 position = object != nullptr ? object->transform().position() : glm::vec3(0.0f);
    platform::Transform* parent = attachToObject && object != nullptr ? &object->transform() : nullptr;
    std::shared_ptr<AudioPlayer> player = PooledAudioManager::PlaySound(
        play, with, position, pitch, loop, parent, useSpeaker ? speaker.value : std::string());
    if (player == nullptr || !detachFromPool) {
        return player;
    }
    // Earlier handlers must go, or release would do more than destroy the source.
    player->onRelease.Clear();
    player->onRelease += &AutoDelete;
    if (!attachToObject) {
        if (platform::AudioSource* source = player->elements.get()) {
            source->transform().SetParent(nullptr, true);
        }
    }
    return player;
}

void AudioContainer::AutoDelete(Player& player) {
    // Handlers receive the base player, so the sound's source is reached through a checked cast.
    auto* audio = dynamic_cast<AudioPlayer*>(&player);
    if (audio == nullptr) {
        return;
    }
    if (platform::AudioSource* source = audio->elements.get()) {
        platform::Destroy(&source->sceneObject());
    }
}

} // namespace Tamboro::Tools
