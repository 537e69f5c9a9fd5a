#include "audio/GlobalSoundEmmiter.h"

#include "audio/TypeRegistrations.h"
#include "core/CoroutineHolder.h"
#include "platform/log/Log.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/time/Clock.h"

namespace Tamboro::Tools {

void RegisterGlobalSoundEmmiterTypes() {
    platform::RegisterClass<GlobalSoundEmmiter, MonoSingletonBase>("Tamboro.Tools.GlobalSoundEmmiter");
}

namespace {

// The resource store names folders without the surrounding slashes.
std::string FolderPath(std::string folder) {
    while (!folder.empty() && folder.front() == '/') {
        folder.erase(folder.begin());
    }
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

} // namespace

void GlobalSoundEmmiter::Init() {
    _pool.clear();
    _speakers.clear();
    defaultSource = platform::Resources::Load<platform::SceneObject>(RESOURCE_PATH);
    if (!defaultSource || defaultSource->GetComponentInChildren<platform::AudioSource>(true) == nullptr) {
        platform::Log::Error(std::string("no sound template with an audio source at \"") + RESOURCE_PATH +
                             "\": sounds use a plain source");
        // Made here when the content has none, so requests still sound.
        if (_builtInTemplate == nullptr) {
            _builtInTemplate = platform::SceneObject::CreateDetached(RESOURCE_PATH);
            _builtInTemplate->AddComponent<platform::AudioSource>();
        }
        defaultSource = _builtInTemplate.get();
    }
    AddTemplate(*defaultSource);

    _poolSource.clear();
    for (platform::SceneObject* source :
         platform::Resources::LoadAll<platform::SceneObject>(FolderPath(RESOURCE_PATH_FOLDER))) {
        if (source == nullptr || source->GetComponent<platform::AudioSource>() == nullptr) {
            continue;
        }
        if (AddTemplate(*source)) {
            _poolSource[source->name()] = source;
        }
    }
}

bool GlobalSoundEmmiter::AddTemplate(const platform::SceneObject& source) {
    if (_pool.contains(source.name())) {
        platform::Log::Error("two sound templates are named \"" + source.name() +
                             "\": the second is left out");
        return false;
    }
    auto& stack = _pool[source.name()];
    if (platform::AudioSource* copy = MakeCopy(source)) {
        stack.emplace_back(copy);
    }
    return true;
}

platform::AudioSource* GlobalSoundEmmiter::MakeCopy(const platform::SceneObject& source) {
    platform::SceneObject* copy = platform::Instantiate(source, &transform());
    if (copy == nullptr) {
        return nullptr;
    }
    copy->SetName(source.name());
    auto* audioSource = copy->GetComponentInChildren<platform::AudioSource>(true);
    if (audioSource == nullptr) {
        platform::Log::Error("the sound template \"" + source.name() + "\" has no audio source");
    }
    return audioSource;
}

platform::AudioSource* GlobalSoundEmmiter::Pop(const std::string& name) {
    const auto found = _pool.find(name);
    if (found == _pool.end()) {
        return nullptr;
    }
    auto& stack = found->second;
    while (!stack.empty()) {
        platform::Ref<platform::AudioSource> source = stack.back();
        stack.pop_back();
        if (source) {
            return source.get();
        }
    }
    return nullptr;
}

platform::AudioSource* GlobalSoundEmmiter::TakeDefault() {
    if (!defaultSource) {
        return nullptr;
    }
    if (platform::AudioSource* source = Pop(defaultSource->name())) {
        return source;
    }
    return MakeCopy(*defaultSource);
}

platform::AudioSource* GlobalSoundEmmiter::TakeFrom(const DataEnum_SourceBank& with) {
    if (platform::AudioSource* source = Pop(with.Trigger())) {
        return source;
    }
    const SourceBank* bank = with.Item().get();
    const int index = with.Index();
    if (bank == nullptr || index < 0 || index >= static_cast<int>(bank->audioSources.size()) ||
        !bank->audioSources[static_cast<std::size_t>(index)]) {
        platform::Log::Error("the source bank \"" + (bank != nullptr ? bank->name() : std::string()) +
                             "\" has no template at " + std::to_string(index));
        return nullptr;
    }
    const platform::SceneObject& source = *bank->audioSources[static_cast<std::size_t>(index)];
    _pool.try_emplace(source.name());
    return MakeCopy(source);
}

platform::AudioSource* GlobalSoundEmmiter::TakeFromFolder(const std::string& templateName) {
    const auto found = _poolSource.find(templateName);
    if (found == _poolSource.end() || !found->second) {
        return TakeDefault();
    }
    if (platform::AudioSource* source = Pop(templateName)) {
        return source;
    }
    return MakeCopy(*found->second);
}

platform::AudioSource* GlobalSoundEmmiter::TakeForBank(const DataEnum_ClipBank& play,
                                                       const DataEnum_SourceBank& with) {
    if (with.Item() != nullptr) {
        return TakeFrom(with);
    }
    if (play.Item() != nullptr && play.Item()->defaultPrefab.Item() != nullptr) {
        return TakeFrom(play.Item()->defaultPrefab);
    }
    return TakeDefault();
}

void GlobalSoundEmmiter::Place(platform::AudioSource& source, platform::AudioClip* clip,
                               const glm::vec3& position, float pitch, bool loop,
                               platform::Transform* parent) {
    source.clip = clip;
    source.pitch = pitch;
    source.loop = loop;
    platform::Transform& placed = source.sceneObject().transform();
    if (parent != nullptr) {
        placed.SetParent(parent, false);
        placed.SetLocalPosition(position);
    } else {
        placed.SetPosition(position);
    }
    // Woken only now, so what the template carries beside its source (a random start) sees the
    // clip it is to play.
    platform::SceneObject& object = source.sceneObject();
    if (object.activeSelf()) {
        object.SetActive(false);
    }
    object.SetActive(true);
}

platform::AudioSource* GlobalSoundEmmiter::StartSound(platform::AudioSource* source,
                                                      platform::AudioClip* clip, const glm::vec3& position,
                                                      float pitch, ReleaseCondition releaseCondition,
                                                      bool loop, StopCallback stopCallback,
                                                      platform::Transform* parent) {
    if (source == nullptr) {
        return nullptr;
    }
    Place(*source, clip, position, pitch, loop, parent);
    CoroutineHolder::HoldCoroutine(
        ReleaseRoutine(this, source, std::move(releaseCondition), loop, std::move(stopCallback)));
    return source;
}

platform::Routine GlobalSoundEmmiter::ReleaseRoutine(platform::Ref<GlobalSoundEmmiter> emitter,
                                                     platform::Ref<platform::AudioSource> source,
                                                     ReleaseCondition releaseCondition, bool loop,
                                                     StopCallback stopCallback) {
    if (!source || !source->clip) {
        co_return;
    }
    const platform::Ref<platform::AudioClip> clip = source->clip;
    source->Play();
    const auto holds = [&] { return !source || (releaseCondition && releaseCondition(*source)); };
    if (loop) {
        co_await platform::WaitUntil{holds};
    } else if (releaseCondition) {
        const double end = platform::Time::time() + clip->length();
        co_await platform::WaitUntil{[&] { return holds() || platform::Time::time() >= end; }};
    } else {
        co_await platform::WaitForSeconds{clip->length()};
    }
    if (!source) {
        co_return;
    }
    const std::string id = source->sceneObject().name();
    if (emitter) {
        emitter->ReleaseSound(id, source);
    }
    if (stopCallback) {
        stopCallback(clip ? clip->instanceId() : 0);
    }
}

void GlobalSoundEmmiter::ReleaseSound(const std::string& id,
                                      const platform::Ref<platform::AudioSource>& source) {
    if (!source) {
        return;
    }
    platform::SceneObject& object = source->sceneObject();
    object.SetActive(false);
    object.transform().SetParent(&transform(), true);
    _pool[id].push_back(source);
}

void GlobalSoundEmmiter::ReleaseSpeaker(const std::string& id,
                                        const platform::Ref<platform::AudioSource>& source) {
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
    if (emitter == nullptr || clip == nullptr) {
        return nullptr;
    }
    platform::AudioSource* source = with.Item() != nullptr ? emitter->TakeFrom(with) : emitter->TakeDefault();
    return emitter->StartSound(source, clip, position, pitch, std::move(releaseCondition), loop,
                               std::move(stopCallback), parent);
}

platform::AudioSource* GlobalSoundEmmiter::PlaySound(const DataEnum_ClipBank& play,
                                                     const DataEnum_SourceBank& with,
                                                     const glm::vec3& position, float pitch,
                                                     ReleaseCondition releaseCondition, bool loop,
                                                     StopCallback stopCallback, platform::Transform* parent,
                                                     const std::string&) {
    GlobalSoundEmmiter* emitter = Instance();
    const ClipBank* bank = play.Item().get();
    if (emitter == nullptr || bank == nullptr) {
        return nullptr;
    }
    platform::AudioSource* source = emitter->TakeForBank(play, with);
    return emitter->StartSound(source, bank->ClipAt(play.Index()), position, pitch,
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
    platform::AudioSource* source =
        templateName.empty() ? emitter->TakeDefault() : emitter->TakeFromFolder(templateName);
    return emitter->StartSound(source, clip, position, pitch, std::move(releaseCondition), loop,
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
    platform::AudioSource* source = emitter->TakeForBank(play, with);
    if (source == nullptr) {
        return nullptr;
    }
    emitter->Place(*source, bank->ClipAt(play.Index()), position, pitch, loop, parent);

    auto container = std::make_shared<SoundContainer>(source, source->sceneObject().name(), loop);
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
        auto& playing = emitter->_speakers[speaker];
        if (playing != nullptr) {
            playing->Abort();
        }
        playing = container;
    }
    container->Hold();
    return container;
}

} // namespace Tamboro::Tools
