/*
 * Plays sounds on pooled sources owned by a single emitter instance. A request finds that
 * instance, takes a source by selection, by template name or by default, and has it set up with
 * clip, position and pitch. Some overloads return the bare source and leave its end to a release
 * condition and a stop callback; the last returns a container the caller can abort, whose release
 * handler gives the source back. That overload also fills the speaker table, which keeps the
 * latest container for each speaker key.
 */
#include "audio/GlobalSoundEmmiter.h"

#include "audio/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterGlobalSoundEmmiterTypes() {
    platform::RegisterClass<GlobalSoundEmmiter, MonoSingletonBase>("Tamboro.Tools.GlobalSoundEmmiter");
}

void GlobalSoundEmmiter::Init() {
    // Emptied before the sources are set up, so a repeated call leaves no speaker entry from
    // before it.
    _speakers.clear();
    defaultSource = _sources.Init(*this, RESOURCE_PATH, RESOURCE_PATH_FOLDER, false);
}

void GlobalSoundEmmiter::ReleaseSound(const std::string& id,
                                      const platform::Ref<platform::AudioSource>& source) {
    _sources.ReleaseSound(id, source);
}

void GlobalSoundEmmiter::ReleaseSpeaker(const std::string& id,
                                        const platform::Ref<platform::AudioSource>& source) {
    // The search goes by source because the id is the pool key, not the speaker's. A match only
    // clears the entry and its key stays. Finding none is normal: a newer sound of the same
    // speaker has taken the entry, and must keep it. The source is returned either way.
    for (auto& [name, container] : _speakers) {
        if (container != nullptr && container->elements == source) {
            container = nullptr;
            break;
        }
    }
    ReleaseSound(id, source);
}

platform::AudioSource* GlobalSoundEmmiter::PlaySound(platform::AudioClip* clip,
                                                     const DataEnum_SourceBank& with,
                                                     const glm::vec3& position, float pitch,
                                                     ReleaseCondition releaseCondition, bool loop,
                                                     StopCallback stopCallback, platform::Transform* parent) {
    GlobalSoundEmmiter* emitter = Instance();
    // A missing clip is refused before a source is taken, so none leaves the pool for nothing.
    if (emitter == nullptr || clip == nullptr) {
        return nullptr;
    }
    // A selection without a bank falls back to the default source.
    platform::AudioSource* source =
        with.Item() != nullptr ? emitter->_sources.TakeFrom(with) : emitter->_sources.TakeDefault();
    return emitter->_sources.StartSound(source, clip, position, pitch, std::move(releaseCondition), loop,
                                        std::move(stopCallback), parent);
}

platform::AudioSource* GlobalSoundEmmiter::PlaySound(const DataEnum_ClipBank& play,
                                                     const DataEnum_SourceBank& with,
                                                     const glm::vec3& position, float pitch,
                                                     ReleaseCondition releaseCondition, bool loop,
                                                     StopCallback stopCallback, platform::Transform* parent,
                                                     const std::string&) {
    // The last parameter has no name: a text passed there has no effect in this overload.
    GlobalSoundEmmiter* emitter = Instance();
    const ClipBank* bank = play.Item().get();
    if (emitter == nullptr || bank == nullptr) {
        return nullptr;
    }
    platform::AudioSource* source = emitter->_sources.TakeForBank(play, with);
    return emitter->_sources.StartSound(source, bank->ClipAt(play.Index()), position, pitch,
                                        std::move(releaseCondition), loop, std::move(stopCallback), parent);
}

platform::AudioSource* GlobalSoundEmmiter::PlaySound(platform::AudioClip* clip, const glm::vec3& position,
                                                     float pitch, ReleaseCondition releaseCondition,
                                                     bool loop, StopCallback stopCallback,
                                                     platform::Transform* parent,
                                                     const std::string& templateName) {
    GlobalSoundEmmiter* emitter = Instance();
    if (emitter == nullptr || clip == nullptr) {
        return nullptr;
    }
    // An empty template name means the default source; otherwise the name picks the template in
    // the folder.
    platform::AudioSource* source = templateName.empty() ? emitter->_sources.TakeDefault()
                                                         : emitter->_sources.TakeFromFolder(templateName);
    return emitter->_sources.StartSound(source, clip, position, pitch, std::move(releaseCondition), loop,
                                        std::move(stopCallback), parent);
}

std::shared_ptr<SoundContainer> GlobalSoundEmmiter::PlaySound(const DataEnum_ClipBank& play,
                                                              const DataEnum_SourceBank& with,
                                                              const glm::vec3& position, float pitch,
                                                              bool loop, platform::Transform* parent,
                                                              const std::string& speaker) {
    GlobalSoundEmmiter* emitter = Instance();
    const ClipBank* bank = play.Item().get();
    if (emitter == nullptr || bank == nullptr) {
        return nullptr;
    }
    platform::AudioSource* source = emitter->_sources.TakeForBank(play, with);
    // The source is dereferenced from here on, so a failed take must end the request here.
    if (source == nullptr) {
        return nullptr;
    }
    emitter->_sources.Place(*source, bank->ClipAt(play.Index()), position, pitch, loop, parent);

    // The name of the source's object becomes the container's id, which comes back at release as
    // the pool key.
    auto container = std::make_shared<SoundContainer>(source, source->sceneObject().name(), loop);
    // The handlers hold a reference they can test, not a bare pointer: a release that comes after
    // the emitter has gone then does nothing.
    const platform::Ref<GlobalSoundEmmiter> owner = emitter;
    if (speaker.empty()) {
        container->onRelease +=
            [owner](const std::string& id, platform::Ref<platform::AudioSource> released) {
                if (owner) {
                    owner->ReleaseSound(id, released);
                }
            };
    } else {
        container->onRelease +=
            [owner](const std::string& id, platform::Ref<platform::AudioSource> released) {
                if (owner) {
                    owner->ReleaseSpeaker(id, released);
                }
            };
        // A speaker has one current sound. If A plays and B starts under the same key, A is
        // aborted and the entry becomes B at once. When A's release comes later, its source does
        // not match B's, so B keeps the entry and only A's source goes back.
        auto& playing = emitter->_speakers[speaker];
        if (playing != nullptr) {
            playing->Abort();
        }
        playing = container;
    }
    // Held last, once the release handler and the speaker entry are in place; a release without
    // the handler would not return the source to the pool.
    container->Hold();
    return container;
}

} // namespace Tamboro::Tools
