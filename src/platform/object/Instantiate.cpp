/*
 * Copies an object tree in two passes. The first walks the original and prepares a new handle for
 * each object and component, and the second runs the copy constructors while that table is
 * installed for the thread. Since the handles exist beforehand, a reference can be redirected even
 * when its target has not been copied yet. The detached result is then given to a parent or to the
 * world, which owns it from there.
 */
#include "platform/object/Instantiate.h"

#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

namespace platform {
namespace {

// Keys are raw handle addresses, so the original tree must stay alive while the table is in use.
void PrepareHandles(const SceneObject& object, CloneRemap::Table& table) {
    table.emplace(object.handle().get(), ObjectHandle::Make());
    for (const auto& component : object.components()) {
        table.emplace(component->handle().get(), ObjectHandle::Make());
    }
    for (const auto& child : object.children()) {
        PrepareHandles(*child, table);
    }
}

} // namespace

// Scene, parent and the activeInHierarchy flag are not copied, so the new object starts in no
// scene and inactive.
SceneObject::SceneObject(const SceneObject& original)
    : Object(original), _name(original._name), _activeSelf(original._activeSelf), _layer(original._layer) {
    _components.reserve(original._components.size());
    // The transform goes first wherever it stood in the original, and the loop below skips it.
    auto transform = std::make_unique<Transform>(*original._transform);
    transform->_sceneObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
    for (const auto& component : original._components) {
        if (component.get() == original._transform) {
            continue;
        }
        const ClassInfo* info = ClassRegistry::Get().Of(*component);
        // A component left out here still has a prepared handle, whose target stays null, so
        // copied references to it read as null.
        if (info == nullptr || !info->clone) {
            Log::Error("cannot copy a component of an unregistered or uncopyable class on " +
                       original.name());
            continue;
        }
        std::unique_ptr<Object> cloned = info->clone(*component);
        // The list was reserved at full size, so taking ownership of the released pointer needs no
        // reallocation.
        auto* clonedComponent = static_cast<Component*>(cloned.release());
        clonedComponent->_sceneObject = this;
        _components.emplace_back(clonedComponent);
    }
    for (const auto& child : original._children) {
        auto childCopy = std::unique_ptr<SceneObject>(new SceneObject(*child));
        childCopy->_parent = this;
        _children.push_back(std::move(childCopy));
    }
}

std::unique_ptr<SceneObject> CloneTree(const SceneObject& original) {
    CloneRemap::Table table;
    PrepareHandles(original, table);
    // Declared after the table, so the scope ends first and the thread never points at a destroyed
    // table.
    CloneRemap::Scope scope(table);
    return std::unique_ptr<SceneObject>(new SceneObject(original));
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent, bool worldPositionStays) {
    auto copy = CloneTree(original);
    if (parent == nullptr) {
        const glm::vec3 position = original.transform().position();
        const glm::quat rotation = original.transform().rotation();
        // A root has no parent to offset it, so the world pose serves as the local one.
        copy->transform().SetLocalPosition(position);
        copy->transform().SetLocalRotation(rotation);
        return World::Current().Attach(std::move(copy), World::Current().activeScene());
    }
    if (worldPositionStays) {
        const glm::vec3 position = original.transform().position();
        const glm::quat rotation = original.transform().rotation();
        // Adoption comes first because the local pose that gives this world pose depends on the
        // parent.
        SceneObject* placed = parent->sceneObject().AdoptChild(std::move(copy));
        placed->transform().SetPosition(position);
        placed->transform().SetRotation(rotation);
        return placed;
    }
    return parent->sceneObject().AdoptChild(std::move(copy));
}

SceneObject* Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    auto copy = CloneTree(original);
    SceneObject* placed = parent != nullptr
                              ? parent->sceneObject().AdoptChild(std::move(copy))
                              : World::Current().Attach(std::move(copy), World::Current().activeScene());
    placed->transform().SetPosition(position);
    placed->transform().SetRotation(rotation);
    return placed;
}

} // namespace platform
