/*
 * Keeps the descriptions of registered classes and enumerations and answers lookups by name or by
 * C++ type. The name maps own the entries, while the type maps hold plain pointers to them. Class
 * descriptions link to their base by type, and the inheritance tests and member searches climb
 * that link through the registry.
 */
#include "platform/reflection/ClassRegistry.h"

#include "platform/log/Log.h"

namespace platform {

const ClassInfo* ClassInfo::base() const {
    // Looked up at each call instead of stored as a pointer, so a derived class may be registered
    // before its base. An unregistered base reads as null and ends the climb.
    return baseType ? ClassRegistry::Get().Find(*baseType) : nullptr;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
    for (const ClassInfo* current = this; current != nullptr; current = current->base()) {
        // Compares addresses, which works because the registry keeps one entry per name. A class
        // counts as its own kind.
        if (current == &other) {
            return true;
        }
    }
    return false;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    // Starts at the class itself and climbs, so a field of the derived class hides one of the same
    // name in a base.
    for (const ClassInfo* current = this; current != nullptr; current = current->base()) {
        for (const FieldInfo& field : current->fields) {
            if (field.name == name) {
                return &field;
            }
        }
    }
    return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view name) const {
    for (const ClassInfo* current = this; current != nullptr; current = current->base()) {
        for (const OperationInfo& operation : current->operations) {
            if (operation.name == name) {
                return &operation;
            }
        }
    }
    return nullptr;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* current = this; current != nullptr; current = current->base()) {
        chain.push_back(current);
    }
    std::vector<const FieldInfo*> result;
    // The chain was gathered from derived to base; walking it backwards puts base fields first.
    // For MeshCollider, isTrigger comes before sharedMesh. Unlike FindField, this keeps fields
    // that share a name.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        for (const FieldInfo& field : (*it)->fields) {
            result.push_back(&field);
        }
    }
    return result;
}

std::string_view ClassInfo::shortName() const {
    const std::string_view name = fullName;
    const auto dot = name.rfind('.');
    // "A.B.Mesh" gives "Mesh", and a name without a dot comes back whole. The result is a view
    // into fullName and must not outlive this entry.
    return dot == std::string_view::npos ? name : name.substr(dot + 1);
}

ClassRegistry& ClassRegistry::Get() {
    // Created on first use, because registrations in other files run during static initialization,
    // in no fixed order between files.
    static ClassRegistry registry;
    return registry;
}

ClassInfo& ClassRegistry::Add(ClassInfo info) {
    if (auto found = _byName.find(info.fullName); found != _byName.end()) {
        Log::Error("class registered twice: " + info.fullName);
        // The first registration wins: the new description is dropped and the caller gets the
        // existing entry.
        return *found->second;
    }
    auto owned = std::make_unique<ClassInfo>(std::move(info));
    // The reference is taken before ownership moves into the map. It stays valid, as the move
    // passes on the pointer and leaves the object in place.
    ClassInfo& added = *owned;
    _byType.emplace(added.type, &added);
    _byName.emplace(added.fullName, std::move(owned));
    return added;
}

const ClassInfo* ClassRegistry::Find(std::string_view fullName) const {
    const auto found = _byName.find(std::string(fullName));
    return found != _byName.end() ? found->second.get() : nullptr;
}

const ClassInfo* ClassRegistry::Find(std::type_index type) const {
    const auto found = _byType.find(type);
    return found != _byType.end() ? found->second : nullptr;
}

bool ClassRegistry::IsA(std::string_view derived, std::string_view base) const {
    const ClassInfo* derivedInfo = Find(derived);
    const ClassInfo* baseInfo = Find(base);
    // An unknown name on either side gives false, the same answer as for unrelated classes.
    return derivedInfo != nullptr && baseInfo != nullptr && derivedInfo->IsA(*baseInfo);
}

EnumInfo& ClassRegistry::AddEnum(EnumInfo info) {
    if (auto found = _enumsByName.find(info.fullName); found != _enumsByName.end()) {
        Log::Error("enumeration registered twice: " + info.fullName);
        // As with classes, a repeated name keeps the first entry and returns it.
        return *found->second;
    }
    auto owned = std::make_unique<EnumInfo>(std::move(info));
    EnumInfo& added = *owned;
    _enumsByType.emplace(added.type, &added);
    _enumsByName.emplace(added.fullName, std::move(owned));
    return added;
}

const EnumInfo* ClassRegistry::FindEnum(std::string_view fullName) const {
    const auto found = _enumsByName.find(std::string(fullName));
    return found != _enumsByName.end() ? found->second.get() : nullptr;
}

const EnumInfo* ClassRegistry::FindEnum(std::type_index type) const {
    const auto found = _enumsByType.find(type);
    return found != _enumsByType.end() ? found->second : nullptr;
}

const std::pair<std::string, long long>* EnumInfo::FindName(std::string_view spelling) const {
    for (const auto& entry : values) {
        if (entry.first == spelling) {
            return &entry;
        }
    }
    return nullptr;
}

const std::pair<std::string, long long>* EnumInfo::FindValue(long long value) const {
    for (const auto& entry : values) {
        // When several names share a value, the one listed first is returned.
        if (entry.second == value) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<const ClassInfo*> ClassRegistry::All() const {
    std::vector<const ClassInfo*> result;
    result.reserve(_byName.size());
    for (const auto& [name, info] : _byName) {
        // The pointers are borrowed; the registry goes on owning the entries.
        result.push_back(info.get());
    }
    return result;
}

} // namespace platform
