#pragma once

#include "platform/archive/AssetArchive.h"

#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

/// One bundle of a main manifest, and what became of it.
struct BundleDatas {
    int tries = 0;
    std::string name;
    bool isDone = false;
    /// The cached bundle's version before this download.
    int oldVersion = -1;
    /// The version of the bundle now held.
    int version = -1;
    bool shouldUpdate = false;
    /// The first template of the archive.
    std::string mainAssetPrefab;
    /// Its order in the main manifest.
    int value = 0;
    std::shared_ptr<platform::AssetArchive> bundle;
};

/// One main manifest: its version, whether the server's is newer than the cached one, its bundles.
struct DownloadDatas {
    int version = -1;
    bool shouldUpdate = false;
    std::vector<BundleDatas> datas;
    int tries = 0;
};

} // namespace Tamboro::Tools
