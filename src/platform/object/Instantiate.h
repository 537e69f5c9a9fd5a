#pragma once

#include "platform/object/SceneObject.h"

namespace platform {

/// Copies a whole tree (a template or a live object) into the running engine. References between
/// objects and components inside the tree point at the copies; references outside stay as they
/// are. Without a parent the copy is a root of the active scene at the original's world pose;
/// with one, it keeps the original's local pose under it unless worldPositionStays.
/// Components of unregistered or uncopyable classes are left out with a logged error.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr,
                         bool worldPositionStays = false);
SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent = nullptr);

/// Copies the component's whole object and returns the copy's matching component.
template <class T> T* Instantiate(const T& original, Transform* parent = nullptr) {
    const SceneObject& source = original.sceneObject();
    std::size_t index = 0;
    while (index < source.components().size() && source.components()[index].get() != &original) {
        ++index;
    }
    SceneObject* copy = Instantiate(source, parent);
    if (copy == nullptr || index >= copy->components().size()) {
        return nullptr;
    }
    return dynamic_cast<T*>(copy->components()[index].get());
}

/// The tree copy itself, detached, for callers that place it themselves.
std::unique_ptr<SceneObject> CloneTree(const SceneObject& original);

} // namespace platform
