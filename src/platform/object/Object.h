#pragma once

#include "platform/object/ObjectAllocator.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace platform {

class Object;

/// Shared by an object and every reference to it; reads null once the object is gone.
struct ObjectHandle {
    Object* target = nullptr;

    /// A new handle, from the same slabs as the objects.
    static std::shared_ptr<ObjectHandle> Make();
};

/// Base of everything the engine owns and data can reference: scene objects, components, assets.
/// It stores no name of its own (a component's name is its object's, and components are the
/// many): classes that have one store it and override name().
class Object {
public:
    Object();
    /// While a template is being copied, the copy takes the handle prepared for it, so references
    /// inside the copied tree point at the copy.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    static void* operator new(std::size_t size) { return ObjectAllocator::Allocate(size); }
    static void operator delete(void* pointer, std::size_t size) noexcept {
        ObjectAllocator::Free(pointer, size);
    }

    virtual const std::string& name() const;
    virtual void SetName(std::string name);
    int instanceId() const { return _instanceId; }

    /// True once destruction was asked for; the object stays usable until the end of the frame.
    bool destroyRequested() const { return _destroyRequested; }
    void MarkDestroyRequested() { _destroyRequested = true; }

    const std::shared_ptr<ObjectHandle>& handle() const { return _handle; }

private:
    int _instanceId;
    bool _destroyRequested = false;
    std::shared_ptr<ObjectHandle> _handle;
};

/// Maps the handles of a template tree to the handles of its copy while it is being copied.
class CloneRemap {
public:
    using Table = std::unordered_map<const ObjectHandle*, std::shared_ptr<ObjectHandle>>;

    /// The handle a copied reference should hold: the copy's when the target is inside the tree.
    static std::shared_ptr<ObjectHandle> Map(const std::shared_ptr<ObjectHandle>& handle);

    /// Installs a table for the current thread for the lifetime of the scope.
    class Scope {
    public:
        explicit Scope(const Table& table);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const Table* _previous;
    };
};

} // namespace platform
