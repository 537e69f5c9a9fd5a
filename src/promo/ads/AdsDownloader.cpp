/*
 * Turns the server's manifest into a filled panel in three stages: manifest, files, loading.
 * DownloadManifest compares the manifest's hash with the stored one and starts either a full
 * download or a check for missing files, with a routine for each file it fetches. Those routines
 * share a counter in _run, raised when a file is asked for and lowered once it is stored, and
 * LoadAssetsWhenReady waits for it to fall to zero. Only then are textures, video and links taken
 * from the cache and isReady set. Identifier table, manifest buttons and videos are matched by
 * index, so their orders must agree.
 */
#include "promo/ads/AdsDownloader.h"

#include "gate/LaunchLink.h"
#include "platform/data/ContentHash.h"
#include "platform/drawing/Picture.h"
#include "platform/files/Paths.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/network/WebRequest.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/video/VideoStream.h"
#include "promo/TypeRegistrations.h"
#include "promo/ads/VideoPlayerToRawImage.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace Tamboro::Ads {
namespace {

// Shared by all instances. An empty string still counts as set and so turns fetching off; only
// nullopt falls back to _link.
std::optional<std::string> linkForRun;

std::string Lower(std::string text) {
    // tolower is undefined for negative values, so each char passes through unsigned char first.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsFile(const std::filesystem::path& path) {
    // The error_code overload makes a missing or unreadable path plain false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void MakeFolder(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // A folder that already exists is no error, so callers may ask for it again freely.
    if (error) {
        platform::Log::Error("Cannot make the folder " + path.string() + ": " + error.message());
    }
}

} // namespace

// An entry lists the identifiers of one app, and its position is the index of that app's button
// and video in the manifest. The running app sits at index 2, which the examples below use.
AdsDownloader::AdsDownloader()
    : appIdentifiers{{"com.tamboro.mothlantern"},
                     {"com.tamboro.owlpost", "com.tamboro.owlpost.free"},
                     {RunningAppIdentifier},
                     {"com.tamboro.fogharbour"},
                     {"com.tamboro.starpond", "com.tamboro.starpond.hd"},
                     {"com.tamboro.burrowbells"},
                     {"com.tamboro.lullabytrain"}} {}

void AdsDownloader::SetLinkForRun(std::optional<std::string> link) {
    linkForRun = std::move(link);
}

std::filesystem::path AdsDownloader::CacheFolder() {
    return platform::Paths::PersistentDataPath() / AdsContentlocalPath;
}

std::string AdsDownloader::Link() const {
    std::string link = linkForRun ? *linkForRun : _link;
    // Trailing slashes go because callers add their own: "host/ads//" becomes "host/ads", then
    // "host/ads/manifest.json".
    while (!link.empty() && link.back() == '/') {
        link.pop_back();
    }
    return link;
}

// A manifest may name its files relative to the server, so one folder serves from any address.
std::string AdsDownloader::Resolve(const std::string& address) const {
    // Full addresses and empty ones pass unchanged. With the base "host/ads", "/img/a.png" becomes
    // "host/ads/img/a.png".
    if (address.empty() || address.find("://") != std::string::npos) {
        return address;
    }
    std::string_view relative = address;
    while (!relative.empty() && relative.front() == '/') {
        relative.remove_prefix(1);
    }
    return Link() + "/" + std::string(relative);
}

void AdsDownloader::Init() {
    PopUpBase::Init();
    platform::SceneObject* root = &sceneObject();
    // The panel may hang deep in a hierarchy, so the topmost object is the one marked to outlast
    // scene loads.
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    platform::DontDestroyOnLoad(*root);
}

void AdsDownloader::Deinit() {
    PopUpBase::Deinit();
}

// The stored hash is left alone, so a later manifest with the same hash still finds the files gone
// and fetches them through CheckAdsForMissingAssets.
void AdsDownloader::RemoveOldAdsAssets() {
    const std::filesystem::path folder = CacheFolder();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    if (error) {
        platform::Log::Error("Cannot empty " + folder.string() + ": " + error.message());
    }
    MakeFolder(folder);
}

platform::Routine AdsDownloader::DownloadManifest() {
    if (_run->isReady || _run->downloading) {
        co_return;
    }
    const std::string link = Link();
    // This comes before the cached copy is considered, so without a base URL the cache is not used
    // either.
    if (link.empty()) {
        co_return;
    }
    _run->downloading = true;
    platform::Preferences& preferences = platform::Preferences::Current();
    auto request = platform::WebRequest::Get(link + "/manifest.json", platform::WebResultKind::Text);
    // The lambda may hold a reference because request lives in the coroutine frame, which persists
    // across the wait.
    const auto done = [&request] { return request->isDone(); };
    co_await platform::WaitUntil(done);
    if (!request->succeeded()) {
        platform::Log::Error("error downloading manifest : " + request->error());
    } else if (!request->text().empty()) {
        const std::string& text = request->text();
        auto manifest = AdsManifest::FromJson(text);
        if (!manifest) {
            // Each way out after the flag was set must clear it, or later calls would return at
            // the top.
            _run->downloading = false;
            co_return;
        }
        _run->manifest = std::move(manifest);
        // The hash covers the raw text, so even a change of spacing counts as a new manifest.
        const std::string hash = platform::ContentHash128(text);
        if (preferences.GetString(PlayerPrefHash_Key) == hash) {
            CheckAdsForMissingAssets();
        } else {
            // Stored before the files have arrived: if the run ends midway, the next one sees an
            // equal hash and fetches just what is missing.
            preferences.SetString(PlayerPrefHash_Key, hash);
            // Must come before manifest.json is written, since it empties the cache folder.
            DownloadAllAssetsFromManifest();
            MakeFolder(CacheFolder());
            platform::WriteFileWhole(CacheFolder() / "manifest.json", text);
        }
    }
    request.reset();
    const std::filesystem::path cached = CacheFolder() / "manifest.json";
    // Reached without a manifest when the request failed or the reply was empty. The copy from an
    // earlier run then stands in, so a fully cached panel can become ready without the server.
    if (!_run->manifest && !preferences.GetString(PlayerPrefHash_Key).empty() && IsFile(cached)) {
        if (const auto text = platform::ReadFileWhole(cached, platform::FileKind::Text)) {
            _run->manifest = AdsManifest::FromJson(*text);
            if (_run->manifest) {
                CheckAdsForMissingAssets();
            }
        }
    }
    _run->downloading = false;
}

// Needs _run->manifest to be set. Files are named by position, such as "button_image_3" or
// "video0", and the Load methods rebuild the same names.
void AdsDownloader::DownloadAllAssetsFromManifest() {
    RemoveOldAdsAssets();
    _run->problemWithAssetsCount = 0;
    const AdsManifest& manifest = *_run->manifest;
    const std::filesystem::path folder = CacheFolder();
    MakeFolder(folder / "Stamp");
    DownloadAsset(folder / "Stamp", "stamp", manifest.stamp, AdsAssetType::stamp);
    MakeFolder(folder / "Buttons");
    for (std::size_t i = 0; i < manifest.buttons.size(); ++i) {
        DownloadAsset(folder / "Buttons", "button_image_" + std::to_string(i), manifest.buttons[i].image,
                      AdsAssetType::button);
    }
    MakeFolder(folder / "Videos");
    for (std::size_t i = 0; i < manifest.videos.size(); ++i) {
        DownloadAsset(folder / "Videos", "video" + std::to_string(i), manifest.videos[i],
                      AdsAssetType::video);
    }
    StartWaiting();
}

void AdsDownloader::CheckAdsForMissingAssets() {
    if (!std::filesystem::is_directory(CacheFolder())) {
        MakeFolder(CacheFolder());
        DownloadAllAssetsFromManifest();
        return;
    }
    // Starting again from zero drops what failed downloads of an earlier call left in the count;
    // files still missing are counted anew below.
    _run->problemWithAssetsCount = 0;
    const AdsManifest& manifest = *_run->manifest;
    CheckAdsAsset(AdsAssetType::stamp, "stamp", manifest.stamp);
    for (std::size_t i = 0; i < manifest.buttons.size(); ++i) {
        CheckAdsAsset(AdsAssetType::button, "button_image_" + std::to_string(i), manifest.buttons[i].image);
    }
    for (std::size_t i = 0; i < manifest.videos.size(); ++i) {
        CheckAdsAsset(AdsAssetType::video, "video" + std::to_string(i), manifest.videos[i]);
    }
    StartWaiting();
}

void AdsDownloader::CheckAdsAsset(AdsAssetType pType, const std::string& pAssetName,
                                  const std::string& pLink) {
    const char* sub = pType == AdsAssetType::stamp    ? "Stamp"
                      : pType == AdsAssetType::button ? "Buttons"
                                                      : "Videos";
    const std::filesystem::path folder = CacheFolder() / sub;
    MakeFolder(folder);
    // Only the name is checked, not the content. The extension is part of it, so a link that
    // changes from .png to .jpg is fetched again.
    if (!IsFile(folder / (pAssetName + AddressExtension(pLink)))) {
        DownloadAsset(folder, pAssetName, pLink, pType);
    }
}

void AdsDownloader::DownloadAsset(const std::filesystem::path& pPath, const std::string& pName,
                                  const std::string& pLink, AdsAssetType pType) {
    // Raised before the routine starts, so the waiting routine cannot see zero while this file is
    // still to come.
    ++_run->problemWithAssetsCount;
    if (pType == AdsAssetType::video) {
        StartRoutine(DownloadVideo(pPath, pName, Resolve(pLink)));
    } else {
        StartRoutine(DownloadTexture(pPath, pName, Resolve(pLink)));
    }
}

// The strings are taken by value because the routine outlives the call that starts it; references
// to the caller's temporaries would dangle after the first wait.
platform::Routine AdsDownloader::DownloadTexture(std::filesystem::path pPath, std::string pName,
                                                 std::string pLink) {
    auto request = platform::WebRequest::Get(pLink, platform::WebResultKind::Picture);
    const auto done = [&request] { return request->isDone(); };
    co_await platform::WaitUntil(done);
    if (!request->succeeded()) {
        platform::Log::Error("Error: " + request->error() + ", " + pLink);
        // Leaving without lowering the count holds the panel back until a later DownloadManifest
        // call resets the count and tries again.
        co_return;
    }
    const std::string extension = AddressExtension(pLink);
    const std::string lower = Lower(extension);
    // The extension picks the encoding: ".JPG" is matched in lower case and gives JPEG, and
    // anything else, even no extension, gives PNG. The file keeps the extension as sent, because
    // the loaders build its name from the manifest.
    const bool jpeg = lower == ".jpg" || lower == ".jpeg";
    const auto bytes = jpeg ? request->picture()->EncodeJpeg() : request->picture()->EncodePng();
    if (!bytes) {
        platform::Log::Error("Error: the picture could not be encoded again, " + pLink);
        co_return;
    }
    if (platform::WriteFileWhole(pPath / (pName + extension), *bytes)) {
        --_run->problemWithAssetsCount;
    }
}

platform::Routine AdsDownloader::DownloadVideo(std::filesystem::path pPath, std::string pName,
                                               std::string pLink) {
    auto request = platform::WebRequest::Get(pLink, platform::WebResultKind::Bytes);
    const auto done = [&request] { return request->isDone(); };
    co_await platform::WaitUntil(done);
    if (!request->succeeded()) {
        platform::Log::Error("Error: " + request->error() + ", " + pLink);
        co_return;
    }
    // Kept under a name of its own until it is known to play, so the cache never holds a video
    // that does not.
    const std::filesystem::path target = pPath / (pName + AddressExtension(pLink));
    // For "video0.mp4" this is "video0.mp4.check", a name CheckAdsAsset does not look for, so a
    // run that ends during the check fetches the video again.
    const std::filesystem::path checked = target.string() + ".check";
    if (!platform::WriteFileWhole(checked, request->bytes())) {
        co_return;
    }
    // Frees the whole video held in memory before the probe opens it from disk.
    request.reset();
    // Opened and its first picture decoded on the stream's own threads; the frames go on meanwhile.
    auto probe = std::make_unique<platform::VideoStream>(checked.string());
    const auto opened = [&probe] { return probe->opened(); };
    // A count rather than a flag, since several videos can be under check at once.
    ++_run->checkingVideos;
    co_await platform::WaitUntil(opened);
    --_run->checkingVideos;
    const auto failure = probe->unplayable();
    // Closes the probe first, because some systems refuse to rename or delete a file that is still
    // open.
    probe.reset();
    std::error_code error;
    if (failure) {
        platform::Log::Error("Error: " + *failure + ", " + pLink);
        std::filesystem::remove(checked, error);
        co_return;
    }
    // Both names are in one folder, so the finished video appears under its final name in a single
    // step.
    std::filesystem::rename(checked, target, error);
    if (error) {
        platform::Log::Error("Error: cannot keep the video " + target.string() + ": " + error.message() +
                             ", " + pLink);
        std::filesystem::remove(checked, error);
        co_return;
    }
    --_run->problemWithAssetsCount;
}

void AdsDownloader::StartWaiting() {
    // One waiter is enough. If it still waits after a failed download, a later check reuses it
    // through the shared count.
    if (!_run->waiting) {
        _run->waiting = true;
        StartRoutine(LoadAssetsWhenReady());
    }
}

platform::Routine AdsDownloader::LoadAssetsWhenReady() {
    // Puts the loading at least a frame after the check that asked for it, even when everything
    // was cached and the count is already zero.
    co_await platform::WaitForNextFrame{};
    const auto allThere = [this] { return _run->problemWithAssetsCount <= 0; };
    co_await platform::WaitUntil(allThere);
    _run->waiting = false;
    LoadAllAssetsIntoAttributes();
}

// The order matters: the index decides which video and slots are used, the textures must exist
// before the icons take them, and isReady comes last because AdsStamp reads the sprite as soon as
// it turns true.
void AdsDownloader::LoadAllAssetsIntoAttributes() {
    _run->indexOfIdentifier = -1;
    for (std::size_t i = 0; i < appIdentifiers.size(); ++i) {
        const auto& names = appIdentifiers[i];
        if (std::find(names.begin(), names.end(), RunningAppIdentifier) != names.end()) {
            _run->indexOfIdentifier = static_cast<int>(i);
        }
    }
    // Video 0 is the choice unless it advertises the running app itself; then video 1 is taken.
    // With the app at index 2 it is video 0.
    LoadVideo(_run->indexOfIdentifier == 0 ? 1 : 0);
    _run->buttonsTextures.clear();
    for (std::size_t i = 0; i < appIdentifiers.size(); ++i) {
        // A 2 by 2 placeholder fills each slot, so a button whose file is missing or does not load
        // still leaves a valid texture.
        _run->buttonsTextures.push_back(
            std::make_unique<platform::Texture>(std::make_shared<platform::Picture>(2, 2)));
    }
    for (int p = 0; p < static_cast<int>(appIdentifiers.size()); ++p) {
        if (p != _run->indexOfIdentifier) {
            LoadButton(p, _run->indexOfIdentifier);
        }
    }
    LoadStamp();
    ChargeAllAttributesIntoPrefab();
    _run->isReady = true;
}

void AdsDownloader::LoadVideo(int pIndex) {
    const AdsManifest& manifest = *_run->manifest;
    if (pIndex >= static_cast<int>(manifest.videos.size())) {
        return;
    }
    // Opened under the name it was stored with.
    const std::filesystem::path file =
        CacheFolder() / "Videos" /
        ("video" + std::to_string(pIndex) + AddressExtension(manifest.videos[pIndex]));
    // Without the file videoURL is left as it was, and StartVideo does nothing while it is empty.
    if (IsFile(file)) {
        _run->videoURL = file.string();
    }
    if (Tools::LaunchLink* link = videoAdLink.get();
        link != nullptr && pIndex < static_cast<int>(manifest.buttons.size())) {
        link->link = manifest.buttons[pIndex].googleLink;
    }
}

void AdsDownloader::LoadButton(int pIndex, int pIndexToAvoid) {
    const AdsManifest& manifest = *_run->manifest;
    // Closes the gap left by the running app. With index 2 to avoid, buttons 0 and 1 keep their
    // slots while 3 goes to slot 2 and 6 to slot 5; slot 6 keeps its placeholder.
    const int target = pIndex > pIndexToAvoid ? pIndex - 1 : pIndex;
    if (target < 0 || pIndex >= static_cast<int>(manifest.buttons.size())) {
        return;
    }
    const std::filesystem::path file =
        CacheFolder() / "Buttons" /
        ("button_image_" + std::to_string(pIndex) + AddressExtension(manifest.buttons[pIndex].image));
    if (!IsFile(file)) {
        return;
    }
    if (auto picture = platform::Picture::Load(file)) {
        _run->buttonsTextures[target] = std::make_unique<platform::Texture>(std::move(picture));
    }
}

void AdsDownloader::LoadStamp() {
    const std::filesystem::path file =
        CacheFolder() / "Stamp" / ("stamp" + AddressExtension(_run->manifest->stamp));
    if (!IsFile(file)) {
        // A missing stamp does not stop the loading; the panel still becomes ready, with a null
        // stampSprite.
        return;
    }
    if (auto picture = platform::Picture::Load(file)) {
        _run->stampTexture = std::make_unique<platform::Texture>(std::move(picture));
        // The sprite is built on a plain pointer to the texture, so _run keeps both.
        _run->stampSprite = platform::Sprite::Create(_run->stampTexture.get(), {0.0f, 0.0f});
    }
}

void AdsDownloader::ChargeAllAttributesIntoPrefab() {
    _run->iconSprites.clear();
    for (std::size_t j = 0; j < app_Icons.size(); ++j) {
        platform::SceneObject* icon = app_Icons[j].get();
        if (icon == nullptr) {
            // An empty reference is skipped but keeps its number, so later icons still match their
            // textures.
            continue;
        }
        platform::Sprite* sprite = nullptr;
        if (j < _run->buttonsTextures.size()) {
            _run->iconSprites.push_back(
                platform::Sprite::Create(_run->buttonsTextures[j].get(), {0.0f, 0.0f}));
            // The pointer stays valid as the vector grows, since the sprite itself is on the heap.
            // Icons beyond the last texture get a null sprite.
            sprite = _run->iconSprites.back().get();
        }
        SetupButton(*icon, sprite, static_cast<int>(j));
    }
}

void AdsDownloader::SetupButton(platform::SceneObject& pAppIcon, platform::Sprite* pIconSprite, int pIndex) {
    // The picture belongs to the icon's first child, while the link sits on the icon itself.
    if (!pAppIcon.children().empty()) {
        if (auto* image = pAppIcon.children().front()->GetComponent<platform::Image>()) {
            image->sprite = pIconSprite;
        }
    }
    // Reverses the shift in LoadButton so that picture and link agree: slot 1 takes button 1, and
    // slot 2 takes button 3.
    const int b = pIndex >= _run->indexOfIdentifier ? pIndex + 1 : pIndex;
    auto* link = pAppIcon.GetComponent<Tools::LaunchLink>();
    if (link != nullptr && b < static_cast<int>(_run->manifest->buttons.size())) {
        link->link = _run->manifest->buttons[b].googleLink;
    }
}

void AdsDownloader::Display() {
    PopUpBase::Display();
    StartRoutine(StartVideo());
}

platform::Routine AdsDownloader::StartVideo() {
    platform::VideoPlayer* player = adsVideoPlayer.get();
    platform::RawImage* screen = videoScreen.get();
    if (player == nullptr || screen == nullptr || _run->videoURL.empty()) {
        co_return;
    }
    player->url = _run->videoURL;
    // A surface with its own play and pause button shows and plays the video itself.
    if (auto* surface = screen->sceneObject().GetComponent<VideoPlayerToRawImage>()) {
        surface->ShowAndPlay();
        co_return;
    }
    player->Prepare();
    // Looks once a second and also ends on a player error, so a video that cannot be prepared does
    // not keep the routine alive.
    while (!player->isPrepared() && player->error().empty()) {
        co_await platform::WaitForSeconds{1.0f};
    }
    if (!player->isPrepared()) {
        co_return;
    }
    screen->texture = player->texture();
    player->Rewind();
    player->Play();
}

platform::Routine AdsDownloader::DelayedHide() {
    // The player is stopped after the base class has finished hiding, so the video is not cut off
    // earlier.
    co_await PopUpBase::DelayedHide();
    if (platform::VideoPlayer* player = adsVideoPlayer.get()) {
        player->Stop();
    }
}

// The appIdentifiers table is not registered here, so scene data cannot set it through these
// fields; it comes from the constructor.
void RegisterAdsDownloaderTypes() {
    platform::RegisterClass<AdsDownloader, Tools::PopUpBase>("Tamboro.Ads.AdsDownloader")
        .Field("_link", &AdsDownloader::_link)
        .Field("videoScreen", &AdsDownloader::videoScreen)
        .Field("videoAdLink", &AdsDownloader::videoAdLink)
        .Field("adsVideoPlayer", &AdsDownloader::adsVideoPlayer)
        .Field("app_Icons", &AdsDownloader::app_Icons);
}

} // namespace Tamboro::Ads
