/*
 * Fetches manifests and bundles over web requests, keeps them in the cache folder and reports each
 * result through an event. A download routine claims its address with Begin, waits for its
 * requests, and releases the address with End; success raises downloadPartCompleted and failure
 * downloadFailed. The main manifest comes first, because DownloadAssetBundle looks its bundle up
 * in the data that manifest filled. Versions decide between network and cache, and the cached
 * manifest files are the record of which version is held.
 */
#include "promo/bundles/AssetsDownloader.h"

#include "platform/files/AccessTime.h"
#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/network/Web.h"
#include "platform/network/WebRequest.h"
#include "platform/reflection/ClassRegistry.h"
#include "promo/TypeRegistrations.h"
#include "promo/bundles/BundleManifest.h"

#include <algorithm>

namespace Tamboro::Tools {
namespace {

namespace fs = std::filesystem;

std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

/// The last part of an address, without its extension when `stem`.
std::string FileNameOf(const std::string& address, bool stem) {
    const std::string slashed = Slashed(address);
    std::string name = slashed.substr(slashed.rfind('/') + 1);
    if (stem) {
        name = name.substr(0, name.rfind('.'));
    }
    return name;
}

/// The templates' extension: the first entry holding it names the bundle's main template.
constexpr std::string_view TemplateExtension = ".json";

} // namespace

void RegisterAssetsDownloaderTypes() {
    platform::RegisterClass<AssetsDownloader, MonoSingletonBase>("Tamboro.Tools.AssetsDownloader")
        .Field("assetsCachePath", &AssetsDownloader::assetsCachePath)
        .Field("dirCache", &AssetsDownloader::dirCache)
        .Field("cacheCleanTime", &AssetsDownloader::cacheCleanTime);
}

void AssetsDownloader::Awake() {
    // The folder name is replaced in place by the full path, so this must run just once, and
    // before GetCachePath is used.
    assetsCachePath = Slashed(platform::Paths::PersistentDataPath().string()) + "/" + assetsCachePath + "/";
    std::error_code error;
    fs::create_directories(assetsCachePath, error);
    if (error) {
        platform::Log::Error("AssetsDownloader: cannot make the cache folder " + assetsCachePath + ": " +
                             error.message());
    }
    // Offline, a deleted file could not be fetched again, so old files are kept until there is a
    // network.
    if (platform::Web::Current().internetReachability() != platform::NetworkReachability::NotReachable) {
        CacheClean(assetsCachePath);
    }
}

void AssetsDownloader::Init() {
    MonoSingletonBase::Init();
    platform::DontDestroyOnLoad(sceneObject());
}

std::string AssetsDownloader::GetCachePath() const {
    return assetsCachePath + dirCache + "/";
}

fs::path AssetsDownloader::Cached(const std::string& name) const {
    return fs::path(GetCachePath()) / name;
}

DownloadDatas AssetsDownloader::LoadManifest(const std::string& manifestText) {
    return BundleManifest::LoadManifest(manifestText);
}

int AssetsDownloader::GetVersion(const std::string& manifestLine) {
    return BundleManifest::GetVersion(manifestLine);
}

int AssetsDownloader::GetVersionText(const std::string& manifestText) {
    return BundleManifest::GetVersionText(manifestText);
}

// An unreadable file also gives -1, which is lower than any version from 0 up, so such a manifest
// counts as outdated.
int AssetsDownloader::GetVersionFile(const fs::path& manifestPath) const {
    std::error_code error;
    if (!fs::exists(manifestPath, error)) {
        return -1;
    }
    const std::optional<std::string> text = platform::ReadFileWhole(manifestPath, platform::FileKind::Text);
    // Reading a version counts as use and keeps the manifest from being cleaned away.
    platform::MarkRead(manifestPath);
    return text ? GetVersionText(*text) : -1;
}

bool AssetsDownloader::DownManifestNewer(const std::string& textNewFile, const std::string& filename) const {
    // Version 3 against a cached 2 is newer, and 3 against 3 is not. With nothing cached the test
    // is 3 > -1, so a first download goes ahead; a text without a version gives -1 and is not
    // newer than a missing file.
    return GetVersionText(textNewFile) > GetVersionFile(Cached(filename));
}

// The bundle must not be null, since its names are read here; the callers test it first. The
// version comes from the manifest on disk, so a new manifest has to be written before this call.
void AssetsDownloader::SetDataBundle(BundleDatas& datas, const std::string& pathFile,
                                     std::shared_ptr<platform::AssetArchive> bundle) const {
    datas.bundle = std::move(bundle);
    datas.isDone = true;
    datas.version = GetVersionFile(pathFile + ".manifest");
    // Cleared first, so a bundle without a template ends with an empty name rather than an earlier
    // one.
    datas.mainAssetPrefab.clear();
    for (const std::string& name : datas.bundle->names()) {
        if (name.find(TemplateExtension) != std::string::npos) {
            datas.mainAssetPrefab = name;
            break;
        }
    }
}

// Entries are collected before anything is deleted, so the folder does not change while it is
// being listed. Folders stay, even when they end up empty.
void AssetsDownloader::CacheClean(const fs::path& basePath) const {
    std::error_code error;
    std::vector<fs::path> folders;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(basePath, error), end; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // Links are not followed, so the clean-up cannot leave the cache folder or run in a
        // circle.
        if (it->is_symlink(kind)) {
            continue;
        }
        (it->is_directory(kind) ? folders : files).push_back(it->path());
    }
    for (const fs::path& folder : folders) {
        CacheClean(folder);
    }
    // With cacheCleanTime at 7, the limit lies 168 hours back.
    const auto oldest = std::chrono::system_clock::now() - std::chrono::hours(24) * cacheCleanTime;
    for (const fs::path& file : files) {
        const auto read = platform::LastAccessTime(file);
        // A file whose access time cannot be found is kept.
        if (read && *read < oldest) {
            platform::Log::Message("AssetsDownloader: removing " + file.string() + ", unread for " +
                                   std::to_string(cacheCleanTime) + " days");
            fs::remove(file, error);
        }
    }
}

std::string AssetsDownloader::ServerFolder(const std::string& pathManifest) {
    const std::string slashed = Slashed(pathManifest);
    // An address without a slash gives an empty folder, as npos + 1 is 0.
    return slashed.substr(0, slashed.rfind('/') + 1);
}

// An address under way reports 0 until its archive request exists, which covers the manifest fetch
// and a read from the cache.
float AssetsDownloader::Progress(const std::string& pathManifest) const {
    if (std::find(currDown.begin(), currDown.end(), pathManifest) == currDown.end()) {
        return -1.0f;
    }
    const auto found = _run->archives.find(pathManifest);
    return found != _run->archives.end() ? found->second->progress() : 0.0f;
}

void AssetsDownloader::DownloadListManifest(const std::string& pathMainManifest,
                                            std::shared_ptr<DownloadDatas> datas) {
    StartRoutine(DownloadMainManifest(pathMainManifest, std::move(datas)));
}

void AssetsDownloader::DownloadBundleManifest(const std::string& pathManifest,
                                              std::shared_ptr<DownloadDatas> datas) {
    StartRoutine(DownloadAssetBundle(pathManifest, std::move(datas)));
}

// Returns false when the address is already claimed. After true, each way out of the routine must
// reach End, or the address could never be downloaded again.
bool AssetsDownloader::Begin(const std::string& address) {
    if (std::find(currDown.begin(), currDown.end(), address) != currDown.end()) {
        return false;
    }
    currDown.push_back(address);
    return true;
}

void AssetsDownloader::End(const std::string& address) {
    std::erase(currDown, address);
    _run->archives.erase(address);
}

void AssetsDownloader::Fail(const std::string& address, const std::string& error,
                            const std::shared_ptr<DownloadDatas>& datas) {
    platform::Log::Error("AssetsDownloader: " + address + ": " + error);
    // The address is released before the event, so a listener can ask for it again straight away.
    End(address);
    downloadFailed.Raise(address, datas);
}

// The parameters are taken by value because the routine outlives the call that started it. A call
// for an address already under way ends without raising an event.
platform::Routine AssetsDownloader::DownloadMainManifest(std::string manifestMainPath,
                                                         std::shared_ptr<DownloadDatas> downDatas) {
    if (!Begin(manifestMainPath)) {
        co_return;
    }
    std::shared_ptr<platform::WebRequest> request = platform::WebRequest::Get(manifestMainPath);
    const auto fetched = [&request] { return request->isDone(); };
    co_await platform::WaitUntil(fetched);
    const std::string fileName = FileNameOf(manifestMainPath, false);
    const std::string text = request->text();
    DownloadDatas read = LoadManifest(text);
    // A successful request is not enough: an empty text or a version of -1 is handled as a
    // failure, so it never overwrites the cached manifest.
    if (request->succeeded() && !text.empty() && read.version != -1) {
        // This must come before the write below, after which the cached version would equal the
        // new one.
        read.shouldUpdate = DownManifestNewer(text, fileName);
        if (read.shouldUpdate) {
            // Bundles the new manifest no longer lists leave the cache.
            const std::optional<std::string> cached =
                platform::ReadFileWhole(Cached(fileName), platform::FileKind::Text);
            // Bundles are matched by name. With no cached manifest the list is empty and nothing
            // is removed.
            for (const BundleDatas& old : cached ? LoadManifest(*cached).datas : std::vector<BundleDatas>{}) {
                const bool kept =
                    std::any_of(read.datas.begin(), read.datas.end(),
                                [&](const BundleDatas& bundle) { return bundle.name == old.name; });
                if (!kept) {
                    std::error_code error;
                    fs::remove(Cached(old.name + ".manifest"), error);
                    fs::remove(Cached(old.name), error);
                    platform::Log::Message("AssetsDownloader: " + old.name + " is no longer listed; removed");
                }
            }
            platform::WriteFileWhole(Cached(fileName), text);
        }
        if (downDatas == nullptr) {
            downDatas = std::make_shared<DownloadDatas>();
        }
        // The assignment below replaces the caller's whole data, so its count of tries is carried
        // over first.
        read.tries = downDatas->tries;
        *downDatas = std::move(read);
        End(manifestMainPath);
        downloadPartCompleted.Raise(manifestMainPath, downDatas);
        co_return;
    }
    // The request's own error comes first; the other two texts cover a request that gave none but
    // brought nothing usable.
    const std::string error = !request->error().empty() ? request->error()
                              : text.empty()            ? std::string("the main manifest is empty")
                                                        : std::string("the main manifest cannot be read");
    platform::Log::Error(error + " " + manifestMainPath);
    End(manifestMainPath);
    // A caller that passed data keeps it and gets one more try counted. A caller that passed none
    // receives the cached manifest's contents, or empty data when there is no cached copy, so
    // downloadFailed can still carry a usable list.
    if (downDatas != nullptr) {
        ++downDatas->tries;
    } else {
        // Offline: what the cache holds still plays.
        const fs::path cached = Cached(fileName);
        const std::optional<std::string> kept = platform::ReadFileWhole(cached, platform::FileKind::Text);
        platform::MarkRead(cached);
        downDatas = std::make_shared<DownloadDatas>(kept ? LoadManifest(*kept) : DownloadDatas{});
    }
    downloadFailed.Raise(manifestMainPath, downDatas);
}

platform::Routine AssetsDownloader::DownloadAssetBundle(std::string manifestPath,
                                                        std::shared_ptr<DownloadDatas> downDatas) {
    if (!Begin(manifestPath)) {
        co_return;
    }
    const std::string name = FileNameOf(manifestPath, true);
    // Looked up again after every wait: the caller may have read a new main manifest into the
    // same data meanwhile, and its bundles with it.
    const auto entry = [&downDatas, &name]() -> BundleDatas* {
        if (downDatas == nullptr) {
            return nullptr;
        }
        const auto found = std::find_if(downDatas->datas.begin(), downDatas->datas.end(),
                                        [&](const BundleDatas& candidate) { return candidate.name == name; });
        // The pointer leads into the vector, so it is valid only until that data is replaced,
        // which can happen during a wait.
        return found != downDatas->datas.end() ? &*found : nullptr;
    };
    const std::string unlisted = "the main manifest lists no bundle '" + name + "'";
    BundleDatas* bundle = entry();
    if (bundle == nullptr) {
        Fail(manifestPath, unlisted, downDatas);
        co_return;
    }
    const std::string serverFolder = ServerFolder(manifestPath);
    const std::string cachedArchive = Cached(name).string();
    // When neither the main manifest nor the bundle is marked for update, the cached archive is
    // opened without asking the server.
    bool fromCache = !downDatas->shouldUpdate && !bundle->shouldUpdate;
    if (!fromCache) {
        // Only attempts that go to the server are counted.
        ++bundle->tries;
        std::shared_ptr<platform::WebRequest> manifest = platform::WebRequest::Get(manifestPath);
        const auto fetched = [&manifest] { return manifest->isDone(); };
        co_await platform::WaitUntil(fetched);
        if (!manifest->succeeded()) {
            Fail(manifestPath, manifest->error(), downDatas);
            co_return;
        }
        bundle = entry();
        if (bundle == nullptr) {
            Fail(manifestPath, unlisted, downDatas);
            co_return;
        }
        // A bundle already marked is downloaded without comparing versions. Otherwise its own
        // manifest decides: with 5 on the server and 5 in the cache, fromCache becomes true and
        // the archive is not downloaded, even though the main manifest was newer.
        if (!bundle->shouldUpdate) {
            bundle->shouldUpdate = DownManifestNewer(manifest->text(), name + ".manifest");
            fromCache = !bundle->shouldUpdate;
        }
        if (!fromCache) {
            if (fs::exists(Cached(name + ".manifest"))) {
                // Read now, because the new manifest will overwrite this file. With no cached
                // manifest, oldVersion stays as it was.
                bundle->oldVersion = GetVersionFile(Cached(name + ".manifest"));
            }
            std::shared_ptr<platform::WebRequest> archive =
                platform::WebRequest::Get(serverFolder + name, platform::WebResultKind::Bytes);
            // Progress finds the request here; End takes it out again.
            _run->archives[manifestPath] = archive;
            const auto arrived = [&archive] { return archive->isDone(); };
            co_await platform::WaitUntil(arrived);
            if (!archive->succeeded()) {
                Fail(manifestPath, archive->error(), downDatas);
                co_return;
            }
            bundle = entry();
            if (bundle == nullptr) {
                Fail(manifestPath, unlisted, downDatas);
                co_return;
            }
            std::string error;
            std::shared_ptr<platform::AssetArchive> opened =
                platform::AssetArchive::OpenBytes(archive->bytes(), name, error);
            // The archive is opened before it is written, so bytes that cannot be opened do not
            // replace the cached copy.
            if (opened == nullptr) {
                Fail(manifestPath, error, downDatas);
                co_return;
            }
            // The manifest is written after its archive, so a cut-short download is fetched again.
            if (!platform::WriteFileWhole(cachedArchive, archive->bytes()) ||
                !platform::WriteFileWhole(Cached(name + ".manifest"), manifest->text())) {
                Fail(manifestPath, "cannot keep the bundle in the cache " + GetCachePath(), downDatas);
                co_return;
            }
            // Both files are on disk by now, so the version read here is the new one.
            SetDataBundle(*bundle, cachedArchive, std::move(opened));
            End(manifestPath);
            downloadPartCompleted.Raise(manifestPath, downDatas);
            co_return;
        }
    }
    // Reached when no update was marked or the server's manifest was not newer. The file is read
    // through a web request too, so the routine waits for it as it does for a download.
    std::shared_ptr<platform::WebRequest> cached =
        platform::WebRequest::Get("file://" + cachedArchive, platform::WebResultKind::Bytes);
    const auto read = [&cached] { return cached->isDone(); };
    co_await platform::WaitUntil(read);
    if (!cached->succeeded()) {
        Fail(manifestPath, cached->error(), downDatas);
        co_return;
    }
    bundle = entry();
    if (bundle == nullptr) {
        Fail(manifestPath, unlisted, downDatas);
        co_return;
    }
    // The clean-up then counts its days from this use, not from the download.
    platform::MarkRead(cachedArchive);
    std::string error;
    std::shared_ptr<platform::AssetArchive> opened =
        platform::AssetArchive::OpenBytes(cached->bytes(), name, error);
    if (opened == nullptr) {
        Fail(manifestPath, error, downDatas);
        co_return;
    }
    SetDataBundle(*bundle, cachedArchive, std::move(opened));
    // Nothing was replaced, so the old and current versions are the same.
    bundle->oldVersion = bundle->version;
    downloadPartCompleted.Raise(manifestPath, downDatas);
    End(manifestPath);
}

} // namespace Tamboro::Tools
