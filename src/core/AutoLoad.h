#pragma once

#include "core/MonoSingletonBase.h"
#include "core/ScriptableOverride.h"
#include "platform/object/Instantiate.h"
#include "platform/object/Ref.h"

#include <vector>

namespace Tamboro::Tools {

/// Lists templates of component singletons: each element is the singleton component on a
/// template object, which is copied whole when its class (or a base of it) is asked for.
class AutoLoad : public ScriptableOverride<AutoLoad> {
public:
    std::vector<platform::Ref<MonoSingletonBase>> resources;

    /// The copy of the first template for T over every AutoLoad asset, in load order; null when
    /// none lists one.
    template <class T> static T* GetItem() {
        for (AutoLoad* data : GetDatas()) {
            if (T* item = data->GetItemLocal<T>()) {
                return item;
            }
        }
        return nullptr;
    }

    /// Copies the first listed template whose component is a T into the active scene, at the
    /// origin with no rotation, and returns the copy's T.
    template <class T> T* GetItemLocal() const {
        for (const auto& resource : resources) {
            auto* component = dynamic_cast<const T*>(resource.get());
            if (component == nullptr) {
                continue;
            }
            return CopyTemplate<T>(*component);
        }
        return nullptr;
    }

    void Init() override {}

private:
    template <class T> static T* CopyTemplate(const T& component) {
        const platform::SceneObject& source = component.sceneObject();
        std::size_t index = 0;
        while (index < source.components().size() && source.components()[index].get() != &component) {
            ++index;
        }
        platform::SceneObject* copy =
            platform::Instantiate(source, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (copy == nullptr || index >= copy->components().size()) {
            return nullptr;
        }
        return dynamic_cast<T*>(copy->components()[index].get());
    }
};

} // namespace Tamboro::Tools
