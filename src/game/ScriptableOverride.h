#pragma once

#include "game/ScriptableOverrideBase.h"
#include "platform/object/Ref.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// A kind of game table that may exist several times, of which one, the default, is in use.
/// The assets of kind T (subclasses included) are loaded once, in the store's order, and each
/// is initialised then; the last one marked IsDefault in that order is the default, or the first
/// one when none is marked. When the store frees its assets (the engine shut down), the next
/// request loads them again.
template <class T> class ScriptableOverride : public ScriptableOverrideBase {
public:
    static const std::vector<T*>& GetDatas() {
        if (!Loaded()) {
            Load();
        }
        return datas;
    }

    /// The asset in use; null when no asset of kind T exists.
    static T* GetDefaultData() {
        if (defaultData == nullptr || !Loaded()) {
            const std::vector<T*>& loaded = GetDatas();
            if (defaultData == nullptr && !loaded.empty()) {
                defaultData = loaded.front();
                loaded.front()->IsDefault = true;
            }
        }
        return defaultData.get();
    }

    static inline std::vector<T*> datas;
    static inline platform::Ref<T> defaultData;

protected:
    ScriptableOverride() = default;
    ScriptableOverride(const ScriptableOverride& other) = default;

private:
    static bool Loaded() {
        return _loadedGeneration == generation() &&
               std::all_of(_alive.begin(), _alive.end(), [](const platform::Ref<T>& ref) { return ref; });
    }

    static void Load() {
        datas.clear();
        _alive.clear();
        defaultData = nullptr;
        _loadedGeneration = generation();
        for (platform::DataAsset* asset : LoadAssets()) {
            if (T* typed = dynamic_cast<T*>(asset)) {
                datas.push_back(typed);
                _alive.emplace_back(typed);
            }
        }
        for (T* asset : datas) {
            asset->InitGUID();
            asset->Init();
            if (asset->IsDefault && defaultData != asset) {
                defaultData = asset;
            }
        }
    }

    static inline std::vector<platform::Ref<T>> _alive;
    static inline std::uint64_t _loadedGeneration = 0;
};

} // namespace Tamboro::ZibboGloomfen
