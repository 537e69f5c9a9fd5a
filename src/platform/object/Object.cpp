/*
 * Gives each object an instance id and a handle, the small shared block through which references
 * reach it. Construction points the handle at the object and destruction clears it, so references
 * can outlive their target. Copying consults a per-thread table that swaps original handles for
 * prepared ones.
 */
#include "platform/object/Object.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

#include <atomic>

namespace platform {
namespace {

int NextInstanceId() {
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Null outside a tree copy. The table belongs to whoever opened the scope and must outlive it.
thread_local const CloneRemap::Table* currentRemap = nullptr;

} // namespace

std::shared_ptr<ObjectHandle> ObjectHandle::Make() {
    return std::allocate_shared<ObjectHandle>(PooledAllocator<ObjectHandle>());
}

Object::Object() : _instanceId(NextInstanceId()), _handle(ObjectHandle::Make()) {
    _handle->target = this;
}

Object::Object(const Object& other) : _instanceId(NextInstanceId()) {
    auto mapped = CloneRemap::Map(other._handle);
    // Getting the same handle back means no replacement was prepared, so a new one is made.
    // Sharing it would redirect the original's references to the copy.
    _handle = mapped != other._handle ? std::move(mapped) : ObjectHandle::Make();
    _handle->target = this;
}

Object::~Object() {
    _handle->target = nullptr;
}

const std::string& Object::name() const {
    static const std::string unnamed;
    return unnamed;
}

void Object::SetName(std::string) {}

std::shared_ptr<ObjectHandle> CloneRemap::Map(const std::shared_ptr<ObjectHandle>& handle) {
    if (currentRemap == nullptr || handle == nullptr) {
        return handle;
    }
    const auto found = currentRemap->find(handle.get());
    return found != currentRemap->end() ? found->second : handle;
}

// The previous table is kept so that nested scopes restore it in turn.
CloneRemap::Scope::Scope(const Table& table) : _previous(currentRemap) {
    currentRemap = &table;
}

CloneRemap::Scope::~Scope() {
    currentRemap = _previous;
}

void RegisterObjectTypes() {
    RegisterClass<Object>("Object");
}

} // namespace platform
