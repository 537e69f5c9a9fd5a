#pragma once

#include "platform/object/Object.h"

#include <vector>

namespace platform {

class Behaviour;
class SceneObject;
class Transform;

/// A piece of a scene object. Its name is its object's name.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    SceneObject& sceneObject() const { return *_sceneObject; }
    /// False for a component made but not yet added to an object.
    bool attached() const { return _sceneObject != nullptr; }
    Transform& transform() const;
    const std::string& name() const override;
    void SetName(std::string name) override;

    /// The component as a behaviour, or null: the world asks this of every component it wakes,
    /// disables and destroys, where a dynamic cast would walk the class tree each time.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;

private:
    friend class SceneObject;
    SceneObject* _sceneObject = nullptr;
};

} // namespace platform
