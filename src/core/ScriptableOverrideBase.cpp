#include "core/ScriptableOverrideBase.h"

#include "core/AssetSource.h"
#include "core/ClassName.h"
#include "core/GUIDGenerator.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
std::unordered_map<std::type_index, std::vector<ScriptableOverrideBase*>>
    ScriptableOverrideBase::_scriptables;

void ScriptableOverrideBase::InitGUID() {
    if (_guid.empty()) {
        _guid = NewGUID();
    }
}

void ScriptableOverrideBase::ClearCache() {
    _scriptables.clear();
    ++_generation;
}

const std::vector<ScriptableOverrideBase*>&
ScriptableOverrideBase::Scriptables(std::type_index family,
                                    const std::function<bool(const platform::DataAsset&)>& isOfFamily) {
    if (const auto found = _scriptables.find(family); found != _scriptables.end()) {
        return found->second;
    }
    std::vector<ScriptableOverrideBase*> loaded;
    for (platform::DataAsset* asset : AssetSource::LoadAllIn(ShortClassName(family))) {
        auto* scriptable = dynamic_cast<ScriptableOverrideBase*>(asset);
        if (scriptable != nullptr && isOfFamily(*asset)) {
            loaded.push_back(scriptable);
        }
    }
    auto& cached = _scriptables[family] = std::move(loaded);
    for (ScriptableOverrideBase* asset : cached) {
        asset->Init();
    }
    return _scriptables[family];
}

namespace {
const auto registration = platform::RegisterClass<ScriptableOverrideBase, platform::DataAsset>(
                              "Tamboro.Tools.ScriptableOverrideBase")
                              .Field("IsDefault", &ScriptableOverrideBase::IsDefault)
                              .Field("id", &ScriptableOverrideBase::id);
} // namespace

} // namespace Tamboro::Tools
