#pragma once

#include "core/IEnvironmentObject.h"
#include "core/ManagedEnvironment.h"

#include <memory>
#include <mutex>
#include <typeindex>

namespace Tamboro::Tools {

/// A singleton that is a plain object, made with its default constructor on first use and kept
/// by the environment registry until it is replaced or its environment closes (pointers to it
/// are not to be kept past that).
template <class T> class Singleton : public IEnvironmentObject {
public:
    static T* Instance() {
        std::lock_guard guard(_lock);
        auto& registry = ManagedEnvironment::Instance();
        const std::type_index key(typeid(T));
        if (registry.Get(key) == nullptr) {
            auto instance = std::make_shared<T>();
            T* made = instance.get();
            registry.Set(key, std::shared_ptr<IEnvironmentObject>(std::move(instance)));
            static_cast<Singleton*>(made)->Init();
        }
        return dynamic_cast<T*>(registry.Get(key));
    }

    void OnClose() override { Deinit(); }

protected:
    virtual void Init() {}
    virtual void Deinit() {}

private:
    static inline std::recursive_mutex _lock;
};

} // namespace Tamboro::Tools
