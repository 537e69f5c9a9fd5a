#pragma once

#include "platform/object/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

/// What the engine knows of a registered class: its full dotted name (its name in data), its base,
/// how to make one and how to copy one (for templates).
struct ClassInfo {
    std::string fullName;
    std::type_index type;
    std::optional<std::type_index> baseType;
    std::function<std::unique_ptr<Object>()> factory;
    std::function<std::unique_ptr<Object>(const Object&)> clone;

    const ClassInfo* base() const;
    /// This class, or derived from it.
    bool IsA(const ClassInfo& other) const;
    /// The part after the last dot.
    std::string_view shortName() const;
};

/// Every class that may appear in data. A class that is not registered cannot.
class ClassRegistry {
public:
    static ClassRegistry& Get();

    ClassInfo& Add(ClassInfo info);
    const ClassInfo* Find(std::string_view fullName) const;
    const ClassInfo* Find(std::type_index type) const;
    const ClassInfo* Of(const Object& object) const { return Find(std::type_index(typeid(object))); }
    /// By full names: is the first that class or derived from it.
    bool IsA(std::string_view derived, std::string_view base) const;
    std::vector<const ClassInfo*> All() const;

private:
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>> _byName;
    std::unordered_map<std::type_index, ClassInfo*> _byType;
};

/// The registration block beside a class:
///   const auto registration = platform::RegisterClass<Foo, Behaviour>("Tamboro.Tools.Foo");
template <class T, class Base = void> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info) {}
    ClassInfo& info() const { return _info; }

private:
    ClassInfo& _info;
};

template <class T, class Base = void> ClassBuilder<T, Base> RegisterClass(std::string fullName) {
    ClassInfo info{std::move(fullName), std::type_index(typeid(T)), std::nullopt, {}, {}};
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>);
        info.baseType = std::type_index(typeid(Base));
    }
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.factory = [] { return std::unique_ptr<Object>(new T()); };
    }
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
        info.clone = [](const Object& original) {
            return std::unique_ptr<Object>(new T(static_cast<const T&>(original)));
        };
    }
    return ClassBuilder<T, Base>(ClassRegistry::Get().Add(std::move(info)));
}

} // namespace platform
