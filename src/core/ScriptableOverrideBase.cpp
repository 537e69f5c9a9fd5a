#include "core/ScriptableOverrideBase.h"

#include "core/AssetSource.h"
#include "core/ClassName.h"
#include "core/GUIDGenerator.h"
#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/services/EngineScoped.h"

namespace Tamboro::Tools {

std::unordered_map<std::type_index, ScriptableOverrideBase::Family> ScriptableOverrideBase::_scriptables;

bool ScriptableOverrideBase::Family::Alive() const {
    for (const auto& handle : handles) {
        if (handle->target == nullptr) {
            return false;
        }
    }
    return true;
}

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
        if (found->second.Alive()) {
            return found->second.assets;
        }
        _scriptables.erase(found);
        ++_generation;
    }
    Family loaded;
    for (platform::DataAsset* asset : AssetSource::LoadAllIn(ShortClassName(family))) {
        auto* scriptable = dynamic_cast<ScriptableOverrideBase*>(asset);
        if (scriptable != nullptr && isOfFamily(*asset)) {
            loaded.assets.push_back(scriptable);
            loaded.handles.push_back(scriptable->handle());
        }
    }
    // Cached before the Inits run, so an Init that asks for its own family gets it.
    Family& cached = _scriptables[family] = std::move(loaded);
    for (ScriptableOverrideBase* asset : cached.assets) {
        asset->Init();
    }
    return cached.assets;
}

namespace {
// A family found empty (content without its folder) has no asset whose freeing would tell.
const bool forgottenWithEngine = platform::EngineScoped::Register(&ScriptableOverrideBase::ClearCache);
} // namespace

void RegisterCoreScriptableOverrideBaseTypes() {
    platform::RegisterClass<ScriptableOverrideBase, platform::DataAsset>(
        "Tamboro.Tools.ScriptableOverrideBase")
        .Field("IsDefault", &ScriptableOverrideBase::IsDefault)
        .Field("id", &ScriptableOverrideBase::id);
}

} // namespace Tamboro::Tools
