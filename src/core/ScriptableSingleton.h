#pragma once

#include "core/AssetSource.h"
#include "core/ClassName.h"
#include "core/IEnvironmentObject.h"
#include "core/ManagedEnvironment.h"
#include "platform/resources/DataAsset.h"

#include <memory>
#include <mutex>
#include <typeindex>

namespace Tamboro::Tools {

/// A singleton that is a data asset: the built-in resource named after the class's short name
/// (then Load runs), or a fresh empty asset when there is none (then Create runs); Init runs
/// after either. Kept in the environment registry; a fresh asset lives until it is closed.
template <class T> class ScriptableSingleton : public platform::DataAsset, public IEnvironmentObject {
public:
    ScriptableSingleton() = default;
    ScriptableSingleton(const ScriptableSingleton& other) : DataAsset(other) {}

    static T* Instance() {
        std::lock_guard guard(_lock);
        auto& registry = ManagedEnvironment::Instance();
        const std::type_index key(typeid(T));
        if (registry.Get(key) == nullptr) {
            const std::string name = ShortClassName(key);
            T* loaded = dynamic_cast<T*>(AssetSource::Load(name));
            registry.Set(key, static_cast<IEnvironmentObject*>(loaded));
            if (loaded != nullptr) {
                static_cast<ScriptableSingleton*>(loaded)->Load();
            } else {
                auto made = std::make_shared<T>();
                made->SetName(name);
                T* created = made.get();
                registry.Set(key, std::shared_ptr<IEnvironmentObject>(std::move(made)));
                static_cast<ScriptableSingleton*>(created)->Create();
            }
            if (auto* instance = dynamic_cast<ScriptableSingleton*>(registry.Get(key))) {
                instance->Init();
            }
        }
        return dynamic_cast<T*>(registry.Get(key));
    }

    /// Lets go of the asset: a fresh one is freed; a loaded one stays with the resources.
    void OnClose() override {}

protected:
    virtual void Init() {}
    virtual void Create() {}
    virtual void Load() {}

private:
    static inline std::recursive_mutex _lock;
};

} // namespace Tamboro::Tools
