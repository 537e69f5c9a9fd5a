#pragma once

#include "core/ScriptableOverrideBase.h"

#include <cstdint>
#include <vector>

namespace Tamboro::Tools {

/// A family of data assets of type T, of which one is the default: the first flagged IsDefault
/// in load order (later flags are cleared), or the first asset when none is flagged.
template <class T> class ScriptableOverride : public ScriptableOverrideBase {
public:
    /// The default asset of the family, or null when it has none.
    static T* GetDefaultData() {
        // First, so that a default of a family loaded again is not kept.
        const std::vector<T*>& datas = GetDatas();
        if (defaultData != nullptr && !defaultData->IsDefault) {
            defaultData = nullptr;
        }
        if (defaultData == nullptr) {
            for (T* data : datas) {
                if (!data->IsDefault) {
                    continue;
                }
                if (defaultData == nullptr) {
                    defaultData = data;
                } else {
                    data->IsDefault = false;
                }
            }
            if (defaultData == nullptr && !datas.empty()) {
                defaultData = datas.front();
                defaultData->IsDefault = true;
            }
        }
        return defaultData;
    }

    /// Every asset of the family, in load order.
    static const std::vector<T*>& GetDatas() {
        const auto& loaded = Scriptables(typeid(T), [](const platform::DataAsset& asset) {
            return dynamic_cast<const T*>(&asset) != nullptr;
        });
        if (_typedGeneration != cacheGeneration()) {
            _typedGeneration = cacheGeneration();
            _typed.clear();
            for (ScriptableOverrideBase* asset : loaded) {
                _typed.push_back(static_cast<T*>(asset));
            }
            defaultData = nullptr;
        }
        return _typed;
    }

    static inline T* defaultData = nullptr;

private:
    static inline std::vector<T*> _typed;
    static inline std::uint64_t _typedGeneration = 0;
};

} // namespace Tamboro::Tools
