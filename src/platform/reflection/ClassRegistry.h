#pragma once

#include "platform/data/ValueReader.h"
#include "platform/data/ValueWriter.h"
#include "platform/object/Object.h"
#include "platform/reflection/Reflection.h"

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
/// how to make one and how to copy one (for templates), the fields data may set and the
/// operations event lists may call. Plain records (structs held in fields) are registered the same
/// way, without factory or copy.
struct ClassInfo {
    ClassInfo(std::string name, std::type_index classType) : fullName(std::move(name)), type(classType) {}

    std::string fullName;
    std::type_index type;
    std::optional<std::type_index> baseType;
    std::function<std::unique_ptr<Object>()> factory;
    std::function<std::unique_ptr<Object>(const Object&)> clone;
    bool isRecord = false;
    /// Makes a default record; records only.
    std::function<std::shared_ptr<void>()> makeRecord;
    /// A record's address as its direct base's; records with a base only.
    void* (*toBase)(void* record) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const ClassInfo* base() const;
    /// Declared here or on a base class.
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    /// Every field, the base classes' first.
    std::vector<const FieldInfo*> AllFields() const;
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

    EnumInfo& AddEnum(EnumInfo info);
    const EnumInfo* FindEnum(std::string_view fullName) const;
    const EnumInfo* FindEnum(std::type_index type) const;

private:
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>> _byName;
    std::unordered_map<std::type_index, ClassInfo*> _byType;
    std::unordered_map<std::string, std::unique_ptr<EnumInfo>> _enumsByName;
    std::unordered_map<std::type_index, EnumInfo*> _enumsByType;
};

namespace detail {

template <class T> T* InstanceOf(void* instance) {
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<T*>(static_cast<Object*>(instance));
    } else {
        return static_cast<T*>(instance);
    }
}

template <class A> constexpr ArgumentKind KindOf() {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, bool>) {
        return ArgumentKind::Bool;
    } else if constexpr (std::is_enum_v<Plain>) {
        return ArgumentKind::Enum;
    } else if constexpr (std::is_integral_v<Plain>) {
        return ArgumentKind::Int;
    } else if constexpr (std::is_floating_point_v<Plain>) {
        return ArgumentKind::Float;
    } else if constexpr (std::is_same_v<Plain, std::string>) {
        return ArgumentKind::String;
    } else {
        static_assert(std::is_pointer_v<Plain>, "operations take no argument, or one int, float, bool, "
                                                "string, enum or object pointer");
        return ArgumentKind::Object;
    }
}

template <class A> bool Convert(const OperationArgument& argument, std::remove_cvref_t<A>& out) {
    using Plain = std::remove_cvref_t<A>;
    constexpr ArgumentKind kind = KindOf<A>();
    if constexpr (kind == ArgumentKind::Bool) {
        if (const bool* value = std::get_if<bool>(&argument)) {
            out = *value;
            return true;
        }
    } else if constexpr (kind == ArgumentKind::Enum || kind == ArgumentKind::Int) {
        if (const int* value = std::get_if<int>(&argument)) {
            out = static_cast<Plain>(*value);
            return true;
        }
    } else if constexpr (kind == ArgumentKind::Float) {
        if (const float* value = std::get_if<float>(&argument)) {
            out = static_cast<Plain>(*value);
            return true;
        }
        if (const int* value = std::get_if<int>(&argument)) {
            out = static_cast<Plain>(*value);
            return true;
        }
    } else if constexpr (kind == ArgumentKind::String) {
        if (const std::string* value = std::get_if<std::string>(&argument)) {
            out = *value;
            return true;
        }
    } else {
        if (Object* const* value = std::get_if<Object*>(&argument)) {
            if (*value == nullptr) {
                out = nullptr;
                return true;
            }
            out = dynamic_cast<Plain>(*value);
            return out != nullptr;
        }
    }
    return false;
}

} // namespace detail

/// The registration block beside a class, naming what data may touch:
///   const auto registration = platform::RegisterClass<Foo, Behaviour>("Tamboro.Tools.Foo")
///       .Field("speed", &Foo::speed)
///       .Operation("Play", &Foo::Play);
template <class T, class Base = void> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : _info(info) {}
    ClassInfo& info() const { return _info; }

    /// A stored field, spelled as data spells it. The member may be declared on a base class.
    template <class M, class C> ClassBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.push_back(FieldInfo{std::move(name), std::type_index(typeid(M)),
                                         [member](void* instance) -> void* {
                                             return &(static_cast<C&>(*detail::InstanceOf<T>(instance)).*
                                                      member);
                                         },
                                         &ReadField<M>, &WriteField<M>});
        return *this;
    }

    template <class R, class C> ClassBuilder& Operation(std::string name, R (C::*function)()) {
        static_assert(std::is_base_of_v<C, T>);
        OperationInfo info{std::move(name), ArgumentKind::None, std::type_index(typeid(void)), {}};
        info.invoke = [function](Object& target, const OperationArgument&) {
            (static_cast<C&>(static_cast<T&>(target)).*function)();
            return true;
        };
        _info.operations.push_back(std::move(info));
        return *this;
    }

    template <class R, class C, class A> ClassBuilder& Operation(std::string name, R (C::*function)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Plain = std::remove_cvref_t<A>;
        OperationInfo info{std::move(name), detail::KindOf<A>(), std::type_index(typeid(Plain)), {}};
        info.invoke = [function](Object& target, const OperationArgument& argument) {
            Plain value{};
            if (!detail::Convert<A>(argument, value)) {
                return false;
            }
            (static_cast<C&>(static_cast<T&>(target)).*function)(value);
            return true;
        };
        _info.operations.push_back(std::move(info));
        return *this;
    }

private:
    ClassInfo& _info;
};

/// A plain record held in fields (a struct of an event list, a trigger record...).
template <class R, class Base = void> ClassBuilder<R, Base> RegisterRecord(std::string fullName) {
    ClassInfo info(std::move(fullName), std::type_index(typeid(R)));
    info.isRecord = true;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, R>);
        info.baseType = std::type_index(typeid(Base));
        info.toBase = [](void* record) -> void* { return static_cast<Base*>(static_cast<R*>(record)); };
    }
    if constexpr (std::is_default_constructible_v<R> && !std::is_abstract_v<R>) {
        info.makeRecord = [] { return std::static_pointer_cast<void>(std::make_shared<R>()); };
    }
    return ClassBuilder<R, Base>(ClassRegistry::Get().Add(std::move(info)));
}

/// An enumeration data may name, with every spelling:
///   const auto registration = platform::RegisterEnum<Mode>("Tamboro.Utils.Line.EMode",
///       {{"Linear", Mode::Linear}, {"Bezier", Mode::Bezier}});
template <class E>
const EnumInfo& RegisterEnum(std::string fullName, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    EnumInfo info(std::move(fullName), std::type_index(typeid(E)));
    for (const auto& [spelling, value] : values) {
        info.values.emplace_back(spelling, static_cast<long long>(value));
    }
    info.write = [](void* field, long long value) { *static_cast<E*>(field) = static_cast<E>(value); };
    info.read = [](const void* field) { return static_cast<long long>(*static_cast<const E*>(field)); };
    return ClassRegistry::Get().AddEnum(std::move(info));
}

template <class T, class Base = void> ClassBuilder<T, Base> RegisterClass(std::string fullName) {
    ClassInfo info(std::move(fullName), std::type_index(typeid(T)));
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
