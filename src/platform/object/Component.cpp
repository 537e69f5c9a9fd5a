/*
 * Answers for a component with its object's name and transform. While detached, it reports its own
 * name and ignores SetName, and `transform()` must not be called, as it dereferences the null
 * object pointer.
 */
#include "platform/object/Component.h"

#include "platform/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

Transform& Component::transform() const {
    return _sceneObject->transform();
}

const std::string& Component::name() const {
    return _sceneObject != nullptr ? _sceneObject->name() : Object::name();
}

void Component::SetName(std::string name) {
    if (_sceneObject != nullptr) {
        _sceneObject->SetName(std::move(name));
    }
}

void RegisterComponentTypes() {
    RegisterClass<Component, Object>("Component");
}

} // namespace platform
