/*
 * Resolves asset names through replaceable loader functions, falling back to files under the
 * content path. The two loaders are held as shared static state and tested separately on each
 * call, so one can be replaced while the other stays built in.
 */
#include "core/AssetSource.h"

#include "core/ScriptableOverrideBase.h"
#include "platform/files/Paths.h"
#include "platform/resources/Resources.h"

#include <filesystem>

namespace Tamboro::Tools {
namespace {

// A function-local static is built on first use, so it is ready even when called during another
// file's static initialisation.
AssetSource::LoadOne& CurrentLoadOne() {
    static AssetSource::LoadOne load;
    return load;
}

AssetSource::LoadAll& CurrentLoadAll() {
    static AssetSource::LoadAll load;
    return load;
}

std::string ResourcePath(const std::string& name) {
    return "data/" + name;
}

// Asked first, so that an asset the content does not have is no logged error.
bool HasFile(const std::string& name) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return std::filesystem::is_regular_file(platform::Paths::ContentPath() / "data" / (name + ".json"),
                                            error);
}

bool HasFolder(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_directory(platform::Paths::ContentPath() / "data" / name, error);
}

} // namespace

platform::DataAsset* AssetSource::Load(const std::string& name) {
    if (CurrentLoadOne()) {
        return CurrentLoadOne()(name);
    }
    return HasFile(name) ? platform::Resources::Load<platform::DataAsset>(ResourcePath(name)) : nullptr;
}

std::vector<platform::DataAsset*> AssetSource::LoadAllIn(const std::string& name) {
    if (CurrentLoadAll()) {
        return CurrentLoadAll()(name);
    }
    std::vector<platform::DataAsset*> assets;
    // This goes through Load, so a replaced single-asset loader also supplies the first entry
    // here, ahead of the folder's assets.
    if (platform::DataAsset* single = Load(name)) {
        assets.push_back(single);
    }
    if (HasFolder(name)) {
        for (platform::DataAsset* asset :
             platform::Resources::LoadAll<platform::DataAsset>(ResourcePath(name))) {
            assets.push_back(asset);
        }
    }
    return assets;
}

void AssetSource::Set(LoadOne loadOne, LoadAll loadAll) {
    CurrentLoadOne() = std::move(loadOne);
    CurrentLoadAll() = std::move(loadAll);
    // Cleared after both loaders are in place, so anything loaded afterwards comes from the new
    // source.
    ScriptableOverrideBase::ClearCache();
}

} // namespace Tamboro::Tools
