/*
 * Loads the assets of a family on the first request and keeps them per engine, keyed by type. Each
 * request checks that the cached assets still exist and loads the family again when one is gone. A
 * generation number tells the typed lists in ScriptableOverride when their copies are out of date.
 */
#include "core/ScriptableOverrideBase.h"

#include "core/AssetSource.h"
#include "core/ClassName.h"
#include "core/GUIDGenerator.h"
#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

std::uint64_t ScriptableOverrideBase::NextGeneration() {
    // Starts at 1 because ScriptableOverride's _typedGeneration starts at 0, so the first
    // comparison there differs and fills the typed list. The counter is shared by all engines, so
    // a new engine's cache never repeats an earlier number.
    static std::uint64_t next = 1;
    return next++;
}

// A family without assets has no handles and counts as alive, so an empty result stays cached as
// well.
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
    _loaded->families.clear();
    _loaded->generation = NextGeneration();
}

const std::vector<ScriptableOverrideBase*>&
ScriptableOverrideBase::Scriptables(std::type_index family,
                                    const std::function<bool(const platform::DataAsset&)>& isOfFamily) {
    Loaded& loaded = *_loaded;
    if (const auto found = loaded.families.find(family); found != loaded.families.end()) {
        if (found->second.Alive()) {
            return found->second.assets;
        }
        loaded.families.erase(found);
        // Without a new number, ScriptableOverride would go on handing out its typed list and
        // defaultData with pointers to freed assets.
        loaded.generation = NextGeneration();
    }
    Family made;
    for (platform::DataAsset* asset : AssetSource::LoadAllIn(ShortClassName(family))) {
        auto* scriptable = dynamic_cast<ScriptableOverrideBase*>(asset);
        if (scriptable != nullptr && isOfFamily(*asset)) {
            made.assets.push_back(scriptable);
            made.handles.push_back(scriptable->handle());
        }
    }
    // Cached before the Inits run, so an Init that asks for its own family gets it.
    Family& cached = loaded.families[family] = std::move(made);
    // An Init may request another family: inserting into an unordered_map leaves references to its
    // elements valid. It must not call ClearCache, which would destroy the list being walked.
    for (ScriptableOverrideBase* asset : cached.assets) {
        asset->Init();
    }
    return cached.assets;
}

void RegisterCoreScriptableOverrideBaseTypes() {
    platform::RegisterClass<ScriptableOverrideBase, platform::DataAsset>(
        "Tamboro.Tools.ScriptableOverrideBase")
        .Field("IsDefault", &ScriptableOverrideBase::IsDefault)
        .Field("id", &ScriptableOverrideBase::id);
}

} // namespace Tamboro::Tools
