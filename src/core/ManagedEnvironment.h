#pragma once

#include "core/IEnvironmentObject.h"
#include "platform/object/Object.h"
#include "platform/services/EngineState.h"

#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tamboro::Tools {

/// The registry behind every singleton: for each named environment, one object per type. One
/// environment is current; lookups and registrations go to it. The registry is used from the
/// main thread; only the creation of the single instance is locked.
///
/// Engine objects (components, data assets) are held weakly: an entry reads null once its object
/// is freed. Plain objects are either borrowed (the caller keeps them alive while registered) or
/// handed over as shared pointers, which the registry keeps until they are replaced or closed.
class ManagedEnvironment {
public:
    static constexpr const char* ROOT_NAME = "Root Environment";

    static ManagedEnvironment& Instance();

    /// The object registered for the type in the current environment, or null.
    IEnvironmentObject* Get(std::type_index type) const;
    /// The same in a named environment; null when it does not exist.
    IEnvironmentObject* Get(std::type_index type, const std::string& envName) const;
    IEnvironmentObject* operator[](std::type_index type) const { return Get(type); }

    /// Registers in the current environment. A registered, live object is closed first, even when
    /// it is the one registered again.
    void Set(std::type_index type, IEnvironmentObject* value);
    void Set(std::type_index type, std::shared_ptr<IEnvironmentObject> value);
    /// Lets go of the object wherever it is registered under the type, without closing it: for an
    /// object that is going, so that lookups from now on find or make another.
    void Forget(std::type_index type, const IEnvironmentObject* value);

    /// Adds an empty environment under the name, or under name_001, name_002... when it is taken;
    /// returns the name used. The current environment does not change.
    std::string CreateNewEnvironment(const std::string& envName);
    bool SwitchEnvironment(const std::string& envName);
    /// Closes every object of the environment and removes it; the root cannot be closed. When it
    /// was current, toEnv becomes current (the root, when toEnv does not exist).
    bool CloseEnvironment(const std::string& envName, const std::string& toEnv = ROOT_NAME);
    bool HasEnvironment(const std::string& envName) const { return Find(envName) != nullptr; }

    const std::string& currentEnvironment() const { return _currentEnv; }
    /// Kept for the environment transition of the scene transitions.
    const std::string& transitionEnv() const { return _transitionEnv; }
    void SetTransitionEnv(std::string envName) { _transitionEnv = std::move(envName); }

    /// A readable dump of the registry, written to the log on every switch and close.
    std::string ToString() const;

private:
    struct Entry {
        IEnvironmentObject* object = nullptr;
        std::shared_ptr<platform::ObjectHandle> handle;
        std::shared_ptr<IEnvironmentObject> owned;
        IEnvironmentObject* get() const;
    };
    struct Environment {
        std::string name;
        std::vector<std::pair<std::type_index, Entry>> entries;
        std::unordered_map<std::type_index, std::size_t> positions;
        Entry* Find(std::type_index type);
    };

    ManagedEnvironment();
    Environment* Find(const std::string& envName) const;
    void Store(std::type_index type, Entry entry);
    static std::string Describe(const Entry& entry);

    /// The registry of the engine running. As the engine ends, every object of every
    /// environment is closed, and the next engine starts with an empty root.
    struct Held {
        std::unique_ptr<ManagedEnvironment> registry;
        Held() = default;
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held();
    };

    static inline std::mutex _lock;
    static inline platform::EngineState<Held> _instance;

    std::vector<std::unique_ptr<Environment>> _environments;
    std::string _currentEnv = ROOT_NAME;
    std::string _transitionEnv;
};

} // namespace Tamboro::Tools
