#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/routine/Routine.h"

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Idle audio sources of a sound player, one stack per template name (last in, first out), grown
/// on demand and never shrunk. Idle sources are children of the player; a released one is also
/// deactivated. A source handed out wakes (is enabled afresh) once its clip, pitch and loop are set.
class SourcePool {
public:
    using ReleaseCondition = std::function<bool(platform::AudioSource&)>;
    /// Told the played clip's instance id once the source is back in its pool.
    using StopCallback = std::function<void(int)>;
    using Stacks = std::map<std::string, std::vector<platform::Ref<platform::AudioSource>>>;

    /// Loads the default template and the folder's templates, one copy of each pooled under the
    /// owner (the default one deactivated at once when asked); returns the default template.
    platform::SceneObject* Init(platform::Component& owner, const char* defaultPath, const char* folder,
                                bool deactivateDefaultCopy);

    platform::AudioSource* TakeDefault();
    /// From a bank's template: the pool named `key` first, else a new copy of the template at
    /// `index`; null, with a logged error, when the bank has none there.
    platform::AudioSource* TakeFrom(const std::string& key, const std::string& bankName,
                                    const std::vector<platform::Ref<platform::SceneObject>>* templates,
                                    int index);
    template <class Selection> platform::AudioSource* TakeFrom(const Selection& with) {
        const auto* bank = with.Item().get();
        return TakeFrom(with.Trigger(), bank != nullptr ? bank->name() : std::string(),
                        bank != nullptr ? &bank->audioSources : nullptr, with.Index());
    }
    /// A bank clip's source: from `with`, else from the clip bank's default selection, else from the
    /// default template.
    template <class ClipSelection, class SourceSelection>
    platform::AudioSource* TakeForBank(const ClipSelection& play, const SourceSelection& with) {
        if (with.Item() != nullptr) {
            return TakeFrom(with);
        }
        if (play.Item() != nullptr && play.Item()->defaultPrefab.Item() != nullptr) {
            return TakeFrom(play.Item()->defaultPrefab);
        }
        return TakeDefault();
    }
    /// From a folder template, or the default one when there is none of that name.
    platform::AudioSource* TakeFromFolder(const std::string& templateName);

    /// Clip, pitch and loop set, placed (locally under a parent, else in the world), then woken.
    void Place(platform::AudioSource& source, platform::AudioClip* clip, const glm::vec3& position,
               float pitch, bool loop, platform::Transform* parent);
    /// Places and plays, and releases by the release routine: after the clip's length in game time,
    /// or for a looping sound when the condition holds.
    platform::AudioSource* StartSound(platform::AudioSource* source, platform::AudioClip* clip,
                                      const glm::vec3& position, float pitch,
                                      ReleaseCondition releaseCondition, bool loop, StopCallback stopCallback,
                                      platform::Transform* parent);
    /// Back to the stack under `id`, if the source still exists.
    void ReleaseSound(const std::string& id, const platform::Ref<platform::AudioSource>& source);

    const Stacks& pool() const { return _pool; }

private:
    platform::AudioSource* Pop(const std::string& name);
    platform::AudioSource* MakeCopy(const platform::SceneObject& source);
    bool AddTemplate(const platform::SceneObject& source, bool deactivate);
    static platform::Routine ReleaseRoutine(platform::Ref<platform::Component> owner, SourcePool* pool,
                                            platform::Ref<platform::AudioSource> source,
                                            ReleaseCondition releaseCondition, bool loop,
                                            StopCallback stopCallback);

    platform::Ref<platform::Component> _owner;
    Stacks _pool;
    std::map<std::string, platform::Ref<platform::SceneObject>> _poolSource;
    platform::Ref<platform::SceneObject> _default;
    std::shared_ptr<platform::SceneObject> _builtInTemplate;
};

} // namespace Tamboro::Tools
