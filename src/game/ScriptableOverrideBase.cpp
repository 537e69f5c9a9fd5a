/*
 * Supplies what the typed tables share: the asset source, the identifiers and the generation
 * number that tells each kind whether its loaded list is still current.
 */
#include "game/ScriptableOverrideBase.h"

#include "core/GUIDGenerator.h"
#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"

namespace Tamboro::ZibboGloomfen {
namespace {

ScriptableOverrideBase::Source& CurrentSource() {
    static ScriptableOverrideBase::Source source;
    return source;
}

} // namespace

void ScriptableOverrideBase::InitGUID() {
    // A reload calls this again on the same assets, and the test lets them keep their identifier.
    if (_guid.empty()) {
        _guid = Tools::NewGUID();
    }
}

void ScriptableOverrideBase::SetSource(Source source) {
    CurrentSource() = std::move(source);
    ClearCache();
}

std::uint64_t ScriptableOverrideBase::NextGeneration() {
    // Counting starts at 1 because each kind's remembered generation starts at 0, which therefore
    // means "not loaded yet".
    static std::uint64_t next = 1;
    return next++;
}

void ScriptableOverrideBase::ClearCache() {
    // No list is emptied here. Each kind sees the changed number at its next request and reloads
    // itself.
    _loaded->generation = NextGeneration();
}

std::vector<platform::DataAsset*> ScriptableOverrideBase::LoadAssets() {
    if (CurrentSource()) {
        return CurrentSource()();
    }
    // Every game table ships under data/; the rest of the store (pictures, sounds, templates) is
    // not read for them.
    return platform::Resources::LoadAll<platform::DataAsset>("data");
}

void RegisterGameScriptableOverrideBaseTypes() {
    platform::RegisterClass<ScriptableOverrideBase, platform::DataAsset>(
        "Tamboro.ZibboGloomfen.ScriptableOverrideBase")
        .Field("IsDefault", &ScriptableOverrideBase::IsDefault);
}

} // namespace Tamboro::ZibboGloomfen
