/*
 * Plays clips on pooled sources in two ways. The bank overload of PlaySound builds an AudioPlayer
 * whose release handler brings the source back through ReleaseSound, or through ReleaseSpeaker
 * when a speaker is named. The calls that take a release condition make no player: they pick a
 * source and leave the rest to StartSound. Both ways draw on the pools in `_sources`, while
 * `_speakers` is touched only by the first. The file also registers the audio container,
 * controller and manager types.
 */
#include "audio/PooledAudioManager.h"

#include "audio/AudioController.h"
#include "audio/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void PooledAudioManager::Init() {
    // Drops the speaker entries left from before, without aborting their players.
    _speakers.clear();
    defaultSource = _sources.Init(*this, RESOURCE_PATH, RESOURCE_PATH_FOLDER, true);
}

void PooledAudioManager::ReleaseSound(Player& player) {
    // The release event hands over the base Player, so the id and source are reached by a cast. A
    // player of another kind is ignored.
    auto* audio = dynamic_cast<AudioPlayer*>(&player);
    if (audio != nullptr) {
        _sources.ReleaseSound(audio->audioId, audio->elements);
    }
}

void PooledAudioManager::ReleaseSpeaker(Player& player) {
    auto* audio = dynamic_cast<AudioPlayer*>(&player);
    if (audio == nullptr) {
        return;
    }
    for (auto& [name, playing] : _speakers) {
        // Matched by source and not by name, so a late release cannot free a speaker that has
        // moved on. If the slot already holds a player on source B, the release of the old one on
        // A leaves it alone.
        if (playing != nullptr && playing->elements == audio->elements) {
            // Set to null and not erased: PlaySound may be holding a reference to this very slot
            // while it aborts the old sound.
            playing = nullptr;
            break;
        }
    }
    ReleaseSound(player);
}

std::shared_ptr<AudioPlayer> PooledAudioManager::PlaySound(const DataEnum_AudioClipBank& play,
                                                           const DataEnum_AudioSourceBank& given,
                                                           const glm::vec3& position, float pitch, bool loop,
                                                           platform::Transform* parent,
                                                           const std::string& speaker) {
    const AudioClipBank* bank = play.Item().get();
    PooledAudioManager* manager = bank != nullptr ? Instance() : nullptr;
    if (manager == nullptr) {
        return nullptr;
    }
    // No source named: the clip bank's default selection.
    const DataEnum_AudioSourceBank& with = given.Item() != nullptr ? given : bank->defaultPrefab;
    // Taken before the speaker is touched, so when no source can be had the sound already on that
    // speaker plays on. The old sound still has its own source at this point.
    platform::AudioSource* source = manager->_sources.TakeForBank(play, with);
    if (source == nullptr) {
        return nullptr;
    }
    manager->_sources.Place(*source, bank->ClipAt(play.Index()), position, pitch, loop, parent);

    auto player = std::make_shared<AudioPlayer>();
    player->elements = source;
    // The object's name is the id under which the source goes back to `_sources`. It is read here
    // once and kept with the player until release.
    player->audioId = source->sceneObject().name();
    player->loop = loop;
    // The handlers hold a Ref and not a plain pointer, because a player can outlive the manager.
    // Once the manager is gone, they do nothing.
    const platform::Ref<PooledAudioManager> owner = manager;
    if (speaker.empty()) {
        player->onRelease += [owner](Player& released) {
            if (PooledAudioManager* live = owner.get()) {
                live->ReleaseSound(released);
            }
        };
    } else {
        player->onRelease += [owner](Player& released) {
            if (PooledAudioManager* live = owner.get()) {
                live->ReleaseSpeaker(released);
            }
        };
        // The first use of a name creates a null entry. The reference stays good during Abort,
        // because entries of a std::map do not move and ReleaseSpeaker does not erase them.
        std::shared_ptr<AudioPlayer>& playing = manager->_speakers[speaker];
        if (playing != nullptr) {
            playing->Abort();
        }
        // Stored only after the abort, which needs the old player still in the slot. With A
        // playing and B new, A is aborted first and then the slot takes B.
        playing = player;
    }
    // Comes last, when the release handler is attached and the speaker slot is filled, so a
    // release from here on finds both in place.
    player->Hold();
    return player;
}

platform::AudioSource* PooledAudioManager::PlaySound(platform::AudioClip* clip,
                                                     const DataEnum_AudioSourceBank& with,
                                                     const glm::vec3& position, float pitch,
                                                     ReleaseCondition releaseCondition, bool loop,
                                                     StopCallback stopCallback, platform::Transform* parent) {
    // A null clip returns before Instance() is called at all.
    PooledAudioManager* manager = clip != nullptr ? Instance() : nullptr;
    if (manager == nullptr) {
        return nullptr;
    }
    // There is no clip bank here to supply a default selection, so an unset `with` leads straight
    // to the default template.
    platform::AudioSource* source =
        with.Item() != nullptr ? manager->_sources.TakeFrom(with) : manager->_sources.TakeDefault();
    return manager->_sources.StartSound(source, clip, position, pitch, std::move(releaseCondition), loop,
                                        std::move(stopCallback), parent);
}

platform::AudioSource* PooledAudioManager::PlaySoundFlowControl(
    const DataEnum_AudioClipBank& play, const DataEnum_AudioSourceBank& with, const glm::vec3& position,
    float pitch, ReleaseCondition releaseCondition, bool loop, StopCallback stopCallback,
    platform::Transform* parent, const std::string&) {
    const AudioClipBank* bank = play.Item().get();
    PooledAudioManager* manager = bank != nullptr ? Instance() : nullptr;
    if (manager == nullptr) {
        return nullptr;
    }
    // `with` goes on as given; unlike PlaySound, this call does not put the clip bank's default in
    // its place beforehand.
    return manager->_sources.StartSound(manager->_sources.TakeForBank(play, with), bank->ClipAt(play.Index()),
                                        position, pitch, std::move(releaseCondition), loop,
                                        std::move(stopCallback), parent);
}

platform::AudioSource* PooledAudioManager::PlaySoundFlowControl(
    platform::AudioClip* clip, const glm::vec3& position, float pitch, ReleaseCondition releaseCondition,
    bool loop, StopCallback stopCallback, platform::Transform* parent, const std::string& templateName) {
    PooledAudioManager* manager = clip != nullptr ? Instance() : nullptr;
    if (manager == nullptr) {
        return nullptr;
    }
    platform::AudioSource* source = templateName.empty() ? manager->_sources.TakeDefault()
                                                         : manager->_sources.TakeFromFolder(templateName);
    return manager->_sources.StartSound(source, clip, position, pitch, std::move(releaseCondition), loop,
                                        std::move(stopCallback), parent);
}

platform::AudioSource* PooledAudioManager::GetAudioSource_SelfManaged(const DataEnum_AudioClipBank& play,
                                                                      const DataEnum_AudioSourceBank& with) {
    // No player is made and no release handler attached, so `_speakers` stays untouched.
    PooledAudioManager* manager = Instance();
    return manager != nullptr ? manager->_sources.TakeForBank(play, with) : nullptr;
}

void RegisterPooledAudioManagerTypes() {
    // The strings are the names the registry knows. Renaming a C++ member does not change them, so
    // lookups by name depend on the text here.
    platform::RegisterRecord<AudioContainer, Container>("Tamboro.Tools.AudioContainer")
        .Field("speaker", &AudioContainer::speaker)
        .Field("useSpeaker", &AudioContainer::useSpeaker)
        .Field("play", &AudioContainer::play)
        .Field("with", &AudioContainer::with)
        .Field("useRandomPitch", &AudioContainer::useRandomPitch)
        .Field("detachFromPool", &AudioContainer::detachFromPool)
        .Field("slider", &AudioContainer::slider)
        .Field("attachToObject", &AudioContainer::attachToObject)
        .Field("loop", &AudioContainer::loop);
    platform::RegisterClass<AudioController, Controller>("Tamboro.Tools.AudioController")
        .Field("positionPlay", &AudioController::positionPlay)
        .Field("resources", &AudioController::resources)
        .Operation("SetIndex", &AudioController::SetIndex);
    platform::RegisterClass<PooledAudioManager, MonoSingletonBase>("Tamboro.Tools.PooledAudioManager");
}

} // namespace Tamboro::Tools
