#pragma once

#include "platform/object/ComponentAllocator.h"
#include "platform/object/Object.h"

#include <vector>

namespace platform {

class SceneObject;
class Transform;

/// A piece of a scene object. Its name is its object's name.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    static void* operator new(std::size_t size) { return ComponentAllocator::Allocate(size); }
    static void operator delete(void* pointer, std::size_t size) noexcept {
        ComponentAllocator::Free(pointer, size);
    }

    SceneObject& sceneObject() const { return *_sceneObject; }
    /// False for a component made but not yet added to an object.
    bool attached() const { return _sceneObject != nullptr; }
    Transform& transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;

private:
    friend class SceneObject;
    SceneObject* _sceneObject = nullptr;
};

} // namespace platform
