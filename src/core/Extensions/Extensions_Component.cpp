#include "core/Extensions/Extensions_Component.h"

#include "platform/data/ReadContext.h"
#include "platform/data/WriteContext.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

#include <nlohmann/json.hpp>
#include <typeinfo>
#include <vector>

namespace Tamboro::Tools::Extensions::Extensions_Component {
namespace {

// References go through a table of their own, so a copied field points at the very object the
// source's did, whether it is in a scene, a template or the resource store.
class CopyWriter final : public platform::WriteContext {
public:
    explicit CopyWriter(std::vector<platform::Object*>& table) : _table(table) {}
    // The id is the object's place in the table: the first reference in a field gets 0, the next
    // 1. An object referenced twice takes two entries with the same pointer.
    std::optional<long long> LocalIdOf(const platform::Object& object) override {
        _table.push_back(const_cast<platform::Object*>(&object));
        return static_cast<long long>(_table.size() - 1);
    }

private:
    std::vector<platform::Object*>& _table;
};

class CopyReader final : public platform::ReadContext {
public:
    CopyReader(const std::string& label, const std::vector<platform::Object*>& table)
        : ReadContext(label), _table(table) {}
    // A negative id or one past the end gives null instead of reading outside the table.
    platform::Object* FindLocal(long long id) override {
        return id >= 0 && static_cast<std::size_t>(id) < _table.size() ? _table[static_cast<std::size_t>(id)]
                                                                       : nullptr;
    }

private:
    const std::vector<platform::Object*>& _table;
};

void Unresolved(const std::string& field, const std::string& type) {
    platform::Log::Error("Can't resolve property : " + field + " of " + type);
}

} // namespace

platform::Component* GetCopyOf(platform::Component* target, const platform::Component* source) {
    // The null tests come first because typeid of a dereferenced null pointer throws. The run-time
    // types must match exactly, so a derived class is refused too.
    if (target == nullptr || source == nullptr || typeid(*target) != typeid(*source)) {
        platform::Log::Error("Type not compatible Exception");
        return nullptr;
    }
    const platform::ClassInfo* info = platform::ClassRegistry::Get().Of(*source);
    if (info == nullptr) {
        platform::Log::Error("Type not compatible Exception");
        return nullptr;
    }
    // A field that fails does not stop the loop, so the returned target may be partly copied; null
    // means that no field was touched.
    for (const platform::FieldInfo& field : info->fields) {
        if (field.read == nullptr || field.write == nullptr) {
            Unresolved(field.name, info->fullName);
            continue;
        }
        // A new table for each field, so ids restart at 0. The writer and the reader both keep a
        // reference to it, so it must outlive them.
        std::vector<platform::Object*> table;
        CopyWriter writer(table);
        platform::Json value;
        field.write(
            field.address(const_cast<platform::Object*>(static_cast<const platform::Object*>(source))), value,
            writer);
        CopyReader reader("copy of " + info->fullName, table);
        // When the writer counts unwritten references the read is skipped, and the target's field
        // keeps its old value.
        if (writer.unwrittenReferences() > 0 ||
            !field.read(field.address(static_cast<platform::Object*>(target)), value, reader)) {
            Unresolved(field.name, info->fullName);
        }
    }
    return target;
}

platform::Component* AddComponentCopy(platform::SceneObject& object, const platform::Component& source) {
    const platform::ClassInfo* info = platform::ClassRegistry::Get().Of(source);
    if (info == nullptr || !info->factory) {
        platform::Log::Error("Type not compatible Exception");
        return nullptr;
    }
    std::unique_ptr<platform::Object> made = info->factory();
    if (dynamic_cast<platform::Component*>(made.get()) == nullptr) {
        platform::Log::Error("Type not compatible Exception");
        return nullptr;
    }
    std::unique_ptr<platform::Component> owned(dynamic_cast<platform::Component*>(made.release()));
    platform::Component* component = owned.get();
    GetCopyOf(object.AddComponent(std::move(owned)), &source);
    return component;
}

} // namespace Tamboro::Tools::Extensions::Extensions_Component
