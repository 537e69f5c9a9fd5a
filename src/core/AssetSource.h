#pragma once

#include "platform/resources/DataAsset.h"

#include <functional>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// Where the toolkit's data-asset families and scriptable singletons come from: by default the
/// built-in resources under "data/". The asset named N is the file data/N.json; the family named N
/// is that asset (when there is one) followed by every asset in the folder data/N/, in path order.
/// Tests and tools may put another source in its place.
class AssetSource {
public:
    using LoadOne = std::function<platform::DataAsset*(const std::string& name)>;
    using LoadAll = std::function<std::vector<platform::DataAsset*>(const std::string& name)>;

    /// The asset of that name, or null (a missing one is not an error).
    static platform::DataAsset* Load(const std::string& name);
    /// Every asset of the family of that name, in a stable order.
    static std::vector<platform::DataAsset*> LoadAllIn(const std::string& name);

    /// Replaces the source; empty functions go back to the built-in resources. The families
    /// loaded so far are forgotten.
    static void Set(LoadOne loadOne, LoadAll loadAll);
};

} // namespace Tamboro::Tools
