#include "core/AssetSource.h"

#include "core/ScriptableOverrideBase.h"

namespace Tamboro::Tools {
namespace {

AssetSource::LoadOne& CurrentLoadOne() {
    static AssetSource::LoadOne load;
    return load;
}

AssetSource::LoadAll& CurrentLoadAll() {
    static AssetSource::LoadAll load;
    return load;
}

} // namespace

platform::DataAsset* AssetSource::Load(const std::string& path) {
    return CurrentLoadOne() ? CurrentLoadOne()(path) : nullptr;
}

std::vector<platform::DataAsset*> AssetSource::LoadAllIn(const std::string& folder) {
    return CurrentLoadAll() ? CurrentLoadAll()(folder) : std::vector<platform::DataAsset*>{};
}

void AssetSource::Set(LoadOne loadOne, LoadAll loadAll) {
    CurrentLoadOne() = std::move(loadOne);
    CurrentLoadAll() = std::move(loadAll);
    ScriptableOverrideBase::ClearCache();
}

} // namespace Tamboro::Tools
