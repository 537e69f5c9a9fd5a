/*
 * Lends out audio sources and takes them back when their sounds end. Init comes first, as it sets
 * the owner that copies are parented to and loads the templates. The Take methods pop an idle
 * source or copy a template; StartSound then places the source and gives ReleaseRoutine to
 * CoroutineHolder. That routine plays the source, waits, and returns it through ReleaseSound under
 * its object's name.
 */
#include "audio/SourcePool.h"

#include "core/CoroutineHolder.h"
#include "platform/log/Log.h"
#include "platform/object/Instantiate.h"
#include "platform/resources/Resources.h"
#include "platform/time/Clock.h"

namespace Tamboro::Tools {
namespace {

// The resource store names folders without the surrounding slashes.
std::string FolderPath(std::string folder) {
    // Strips only the ends: "//a/b/" becomes "a/b", and a path of nothing but slashes becomes
    // empty.
    while (!folder.empty() && folder.front() == '/') {
        folder.erase(folder.begin());
    }
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

} // namespace

platform::SceneObject* SourcePool::Init(platform::Component& owner, const char* defaultPath,
                                        const char* folder, bool deactivateDefaultCopy) {
    // Set before any template is added, because MakeCopy returns null without an owner.
    _owner = &owner;
    _pool.clear();
    _default = platform::Resources::Load<platform::SceneObject>(defaultPath);
    if (!_default || _default->GetComponentInChildren<platform::AudioSource>(true) == nullptr) {
        platform::Log::Error(std::string("no sound template with an audio source at \"") + defaultPath +
                             "\": sounds use a plain source");
        // Made here when the content has none, so requests still sound.
        if (_builtInTemplate == nullptr) {
            // The shared pointer keeps this template for as long as the pool needs it, and a later
            // Init reuses it instead of making another.
            _builtInTemplate = platform::SceneObject::CreateDetached(defaultPath);
            _builtInTemplate->AddComponent<platform::AudioSource>();
        }
        _default = _builtInTemplate.get();
    }
    // Added before the folder's templates, so a folder template with the default's name is refused
    // and requests for that name get the default.
    AddTemplate(*_default, deactivateDefaultCopy);

    _poolSource.clear();
    for (platform::SceneObject* source :
         platform::Resources::LoadAll<platform::SceneObject>(FolderPath(folder))) {
        if (source == nullptr || source->GetComponent<platform::AudioSource>() == nullptr) {
            continue;
        }
        // Only an accepted template can be looked up by name, so of two with the same name the
        // first one loaded serves all requests.
        if (AddTemplate(*source, false)) {
            _poolSource[source->name()] = source;
        }
    }
    return _default.get();
}

bool SourcePool::AddTemplate(const platform::SceneObject& source, bool deactivate) {
    if (_pool.contains(source.name())) {
        platform::Log::Error("two sound templates are named \"" + source.name() +
                             "\": the second is left out");
        return false;
    }
    // The stack is created even if the copy below fails, so the name counts as taken from here on.
    auto& stack = _pool[source.name()];
    if (platform::AudioSource* copy = MakeCopy(source)) {
        if (deactivate) {
            copy->sceneObject().SetActive(false);
        }
        stack.emplace_back(copy);
    }
    return true;
}

platform::AudioSource* SourcePool::MakeCopy(const platform::SceneObject& source) {
    platform::Component* owner = _owner.get();
    if (owner == nullptr) {
        return nullptr;
    }
    platform::SceneObject* copy = platform::Instantiate(source, &owner->transform());
    if (copy == nullptr) {
        return nullptr;
    }
    // ReleaseRoutine files a source under its object's name, so a copy must carry the template's
    // name to get back to that template's stack.
    copy->SetName(source.name());
    auto* audioSource = copy->GetComponentInChildren<platform::AudioSource>(true);
    if (audioSource == nullptr) {
        platform::Log::Error("the sound template \"" + source.name() + "\" has no audio source");
    }
    return audioSource;
}

platform::AudioSource* SourcePool::Pop(const std::string& name) {
    const auto found = _pool.find(name);
    if (found == _pool.end()) {
        return nullptr;
    }
    auto& stack = found->second;
    // Pooled sources can be destroyed while idle, so dead references are dropped until a live one
    // turns up. Null means no stack or nothing usable in it, and the callers then make a copy.
    while (!stack.empty()) {
        platform::Ref<platform::AudioSource> source = stack.back();
        stack.pop_back();
        if (source) {
            return source.get();
        }
    }
    return nullptr;
}

platform::AudioSource* SourcePool::TakeDefault() {
    if (!_default) {
        return nullptr;
    }
    if (platform::AudioSource* source = Pop(_default->name())) {
        return source;
    }
    // The new copy is not put on the stack here; it joins on its first release, which is how the
    // pool grows.
    return MakeCopy(*_default);
}

platform::AudioSource*
SourcePool::TakeFrom(const std::string& key, const std::string& bankName,
                     const std::vector<platform::Ref<platform::SceneObject>>* templates, int index) {
    // An idle source is taken before the bank is looked at, so a missing bank or bad index is
    // logged only when a copy has to be made.
    if (platform::AudioSource* source = Pop(key)) {
        return source;
    }
    if (templates == nullptr || index < 0 || index >= static_cast<int>(templates->size()) ||
        !(*templates)[static_cast<std::size_t>(index)]) {
        platform::Log::Error("the source bank \"" + bankName + "\" has no template at " +
                             std::to_string(index));
        return nullptr;
    }
    const platform::SceneObject& source = *(*templates)[static_cast<std::size_t>(index)];
    // Opens a stack under the template's name and leaves an existing one untouched. Released
    // copies go there, so they are found again when `key` equals that name.
    _pool.try_emplace(source.name());
    return MakeCopy(source);
}

platform::AudioSource* SourcePool::TakeFromFolder(const std::string& templateName) {
    const auto found = _poolSource.find(templateName);
    // A template that has since been destroyed also falls back to the default, even if idle copies
    // of it remain.
    if (found == _poolSource.end() || !found->second) {
        return TakeDefault();
    }
    if (platform::AudioSource* source = Pop(templateName)) {
        return source;
    }
    return MakeCopy(*found->second);
}

void SourcePool::Place(platform::AudioSource& source, platform::AudioClip* clip, const glm::vec3& position,
                       float pitch, bool loop, platform::Transform* parent) {
    source.clip = clip;
    source.pitch = pitch;
    source.loop = loop;
    platform::Transform& placed = source.sceneObject().transform();
    // With a parent, `position` is an offset in the parent's space; without one it is a world
    // position and the source stays under its current parent, which is the owner for a pooled one.
    if (parent != nullptr) {
        placed.SetParent(parent, false);
        placed.SetLocalPosition(position);
    } else {
        placed.SetPosition(position);
    }
    // Woken only now, so what the template carries beside its source (a random start) sees the
    // clip it is to play.
    platform::SceneObject& object = source.sceneObject();
    // SetActive(true) on an object that is already active would not enable it afresh, so it goes
    // through inactive first.
    if (object.activeSelf()) {
        object.SetActive(false);
    }
    object.SetActive(true);
}

platform::AudioSource* SourcePool::StartSound(platform::AudioSource* source, platform::AudioClip* clip,
                                              const glm::vec3& position, float pitch,
                                              ReleaseCondition releaseCondition, bool loop,
                                              StopCallback stopCallback, platform::Transform* parent) {
    if (source == nullptr) {
        return nullptr;
    }
    // Must precede the routine, which reads the clip from the source.
    Place(*source, clip, position, pitch, loop, parent);
    CoroutineHolder::HoldCoroutine(
        ReleaseRoutine(_owner, this, source, std::move(releaseCondition), loop, std::move(stopCallback)));
    return source;
}

// Arguments are taken by value because the coroutine outlives the StartSound call; references to
// that call's locals would dangle at the first wait.
platform::Routine SourcePool::ReleaseRoutine(platform::Ref<platform::Component> owner, SourcePool* pool,
                                             platform::Ref<platform::AudioSource> source,
                                             ReleaseCondition releaseCondition, bool loop,
                                             StopCallback stopCallback) {
    if (!source || !source->clip) {
        co_return;
    }
    // Kept apart from the source so that the wait and the callback refer to the clip that was
    // started, even if the source's clip changes meanwhile.
    const platform::Ref<platform::AudioClip> clip = source->clip;
    source->Play();
    // Also true once the source is gone, which ends the wait and keeps the condition from being
    // called on a dead source. A looping sound without a condition therefore waits until its
    // source is destroyed.
    const auto holds = [&] { return !source || (releaseCondition && releaseCondition(*source)); };
    if (loop) {
        co_await platform::WaitUntil{holds};
    } else if (releaseCondition) {
        // The condition can only shorten the wait: a 2.5 second clip started at time 10 ends at
        // 12.5, or earlier if the condition holds.
        const double end = platform::Time::time() + clip->length();
        co_await platform::WaitUntil{[&] { return holds() || platform::Time::time() >= end; }};
    } else {
        co_await platform::WaitForSeconds{clip->length()};
    }
    // A source destroyed during the wait is neither pooled nor reported to stopCallback.
    if (!source) {
        co_return;
    }
    // The pool belongs to its owner: gone with it.
    if (owner) {
        pool->ReleaseSound(source->sceneObject().name(), source);
    }
    // Runs after the release, so the callback can already take the same source again. It is called
    // even if the owner is gone, and gets 0 if the clip no longer exists.
    if (stopCallback) {
        stopCallback(clip ? clip->instanceId() : 0);
    }
}

// Call once per source handed out: duplicates are not checked, and a source stacked twice would be
// lent to two sounds at once.
void SourcePool::ReleaseSound(const std::string& id, const platform::Ref<platform::AudioSource>& source) {
    platform::Component* owner = _owner.get();
    if (!source || owner == nullptr) {
        return;
    }
    platform::SceneObject& object = source->sceneObject();
    object.SetActive(false);
    // Back under the owner, so the idle source does not go away with the parent it was playing on.
    object.transform().SetParent(&owner->transform(), true);
    _pool[id].push_back(source);
}

} // namespace Tamboro::Tools
