#pragma once

#include "platform/resources/DataAsset.h"

#include <functional>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Where the toolkit's data-asset families and scriptable singletons come from: the built-in
/// resources. Tests and tools may put another source in its place.
class AssetSource {
public:
    using LoadOne = std::function<platform::DataAsset*(const std::string& path)>;
    using LoadAll = std::function<std::vector<platform::DataAsset*>(const std::string& folder)>;

    /// The asset at the path, or null.
    static platform::DataAsset* Load(const std::string& path);
    /// Every asset under the folder, in a stable order.
    static std::vector<platform::DataAsset*> LoadAllIn(const std::string& folder);

    /// Replaces the source; an empty function goes back to the built-in resources. The families
    /// loaded so far are forgotten.
    static void Set(LoadOne loadOne, LoadAll loadAll);
};

} // namespace Tamboro::Tools
