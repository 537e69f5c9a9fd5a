#pragma once

#include "core/MonoSingleton.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"
#include "promo/bundles/DownloadEvent.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class WebRequest;
}

namespace Tamboro::Tools {

/// Downloads versioned asset bundles and their manifests into a cache folder and opens them. A
/// main manifest lists the bundles; a bundle is fetched again only when its manifest's version is
/// newer than the cached one's, else it is opened from the cache through a "file://" address.
/// Every download is a routine on this object polling its request; `currDown` keeps a second
/// request for an address under way from starting. Cached files unread for `cacheCleanTime` days
/// are deleted at start-up when the network is reachable; the downloader marks what it reads as
/// read, so a file system that does not keep access times loses nothing that is in use.
/// A component singleton kept across scene loads.
class AssetsDownloader : public MonoSingleton<AssetsDownloader> {
public:
    /// The retry policy offered to callers: at most 20 attempts, 2 seconds apart.
    static constexpr int maxTries = 20;
    static constexpr float delayTries = 2.0f;
    static constexpr int manifestHeader = 4;
    static constexpr int bundleInfosSize = 4;

    AssetsDownloader() = default;
    AssetsDownloader(const AssetsDownloader& other) = default;

    /// At creation, the persistent data folder + "/" + this + "/".
    std::string assetsCachePath = "Assets";
    std::string dirCache;
    /// Days after which an unread cached file is deleted.
    int cacheCleanTime = 7;
    DownloadEvent downloadPartCompleted;
    DownloadEvent downloadFailed;
    /// The manifest addresses being downloaded now.
    std::vector<std::string> currDown;

    static AssetsDownloader* Instance() { return GetInstance<AssetsDownloader>(); }

    void SetDirectoryCache(std::string directory) { dirCache = std::move(directory); }
    /// `assetsCachePath` + `dirCache` + "/".
    std::string GetCachePath() const;

    void DownloadListManifest(const std::string& pathMainManifest, std::shared_ptr<DownloadDatas> datas);
    void DownloadBundleManifest(const std::string& pathManifest, std::shared_ptr<DownloadDatas> datas);

    static DownloadDatas LoadManifest(const std::string& manifestText);
    static int GetVersion(const std::string& manifestLine);
    static int GetVersionText(const std::string& manifestText);
    /// The version of a cached manifest; -1 when it is missing or has none.
    int GetVersionFile(const std::filesystem::path& manifestPath) const;
    /// The text's version is greater than that of the cached manifest `filename`.
    bool DownManifestNewer(const std::string& textNewFile, const std::string& filename) const;
    /// Takes the opened archive into the bundle's data: done, its version from pathFile +
    /// ".manifest", its first template as the main asset.
    void SetDataBundle(BundleDatas& datas, const std::string& pathFile,
                       std::shared_ptr<platform::AssetArchive> bundle) const;
    /// Sub-folders first, then every file not read for `cacheCleanTime` days.
    void CacheClean(const std::filesystem::path& basePath) const;

    /// How far the download of a bundle address is, 0 to 1; -1 when none is under way.
    float Progress(const std::string& pathManifest) const;

    /// The folder part of a manifest address, with its "/" ("scheme://host/dir/b.manifest" gives
    /// "scheme://host/dir/").
    static std::string ServerFolder(const std::string& pathManifest);

    void Awake() override;

protected:
    void Init() override;

private:
    struct Running {
        /// The archive request of each bundle address under way, for its progress.
        std::map<std::string, std::shared_ptr<platform::WebRequest>> archives;
    };

    platform::Routine DownloadMainManifest(std::string manifestMainPath,
                                           std::shared_ptr<DownloadDatas> downDatas);
    platform::Routine DownloadAssetBundle(std::string manifestPath, std::shared_ptr<DownloadDatas> downDatas);
    bool Begin(const std::string& address);
    void End(const std::string& address);
    void Fail(const std::string& address, const std::string& error,
              const std::shared_ptr<DownloadDatas>& datas);
    std::filesystem::path Cached(const std::string& name) const;

    platform::RunState<Running> _run;
};

} // namespace Tamboro::Tools
