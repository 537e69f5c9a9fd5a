#pragma once

#include "platform/drawing/Sprite.h"
#include "platform/drawing/Texture.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoPlayer.h"
#include "promo/ads/AdsAssetType.h"
#include "promo/ads/AdsManifest.h"
#include "ui/dialogs/PopUpBase.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tamboro::Tools {
class LaunchLink;
}

namespace Tamboro::Ads {

/// The cross-promotion panel. A stamp asks it for the ads server's manifest; it keeps the
/// manifest and every picture and video it names in "AdsContent" under the persistent data
/// folder, downloads everything anew only when the manifest's hash changed (and only what is
/// missing otherwise), then fills the panel's icons, picks a video and is ready. The running app
/// is never advertised to itself. Every download is stored whole and only once it decodes, so a
/// failed or hostile one leaves nothing behind and never harms a good cached file.
class AdsDownloader : public Tools::PopUpBase {
public:
    static constexpr const char* AdsContentlocalPath = "AdsContent";
    static constexpr const char* PlayerPrefHash_Key = "PreviousManifestHash";

    /// The ads server's base URL; nothing is fetched while it is empty.
    std::string _link;
    std::vector<std::vector<std::string>> appIdentifiers;
    platform::Ref<platform::RawImage> videoScreen;
    platform::Ref<Tools::LaunchLink> videoAdLink;
    platform::Ref<platform::VideoPlayer> adsVideoPlayer;
    std::vector<platform::Ref<platform::SceneObject>> app_Icons;

    AdsDownloader();
    AdsDownloader(const AdsDownloader& other) = default;

    static AdsDownloader* Instance() { return GetInstance<AdsDownloader>(); }
    /// The base URL for this run, over the scene data's (the --ads-server option).
    static void SetLinkForRun(std::optional<std::string> link);
    /// The package identifier the table is searched for.
    static constexpr const char* RunningAppIdentifier = "com.tamboro.gloomfen";

    int OffsetCanvas() const override { return 9; }

    bool isReady() const { return _run->isReady; }
    const std::optional<AdsManifest>& currentAdsManifest() const { return _run->manifest; }
    int problemWithAssetsCount() const { return _run->problemWithAssetsCount; }
    int indexOfIdentifier() const { return _run->indexOfIdentifier; }
    const std::string& videoURL() const { return _run->videoURL; }
    platform::Sprite* stampSprite() const { return _run->stampSprite.get(); }
    /// One per table entry, in table order with the running app's left out.
    const std::vector<std::unique_ptr<platform::Texture>>& buttonsTextures() const {
        return _run->buttonsTextures;
    }
    /// True while a manifest routine runs or a downloaded video is being checked.
    bool downloading() const { return _run->downloading || _run->checkingVideos > 0; }

    /// Fetches the manifest and acts on it; does nothing once ready or while one runs.
    platform::Routine DownloadManifest();
    void Display() override;
    platform::Routine DelayedHide() override;

    /// Deletes the cache folder with everything in it and makes it again, empty.
    static void RemoveOldAdsAssets();
    static std::filesystem::path CacheFolder();

protected:
    void Init() override;
    void Deinit() override;

private:
    struct Run {
        std::optional<AdsManifest> manifest;
        int problemWithAssetsCount = 0;
        int indexOfIdentifier = -1;
        std::string videoURL;
        std::vector<std::unique_ptr<platform::Texture>> buttonsTextures;
        std::vector<std::unique_ptr<platform::Sprite>> iconSprites;
        std::unique_ptr<platform::Texture> stampTexture;
        std::unique_ptr<platform::Sprite> stampSprite;
        bool isReady = false;
        bool downloading = false;
        int checkingVideos = 0;
        bool waiting = false;
    };

    std::string Link() const;
    std::string Resolve(const std::string& address) const;
    void CheckAdsForMissingAssets();
    void CheckAdsAsset(AdsAssetType pType, const std::string& pAssetName, const std::string& pLink);
    void DownloadAllAssetsFromManifest();
    void DownloadAsset(const std::filesystem::path& pPath, const std::string& pName, const std::string& pLink,
                       AdsAssetType pType);
    platform::Routine DownloadTexture(std::filesystem::path pPath, std::string pName, std::string pLink);
    platform::Routine DownloadVideo(std::filesystem::path pPath, std::string pName, std::string pLink);
    void StartWaiting();
    platform::Routine LoadAssetsWhenReady();
    void LoadAllAssetsIntoAttributes();
    void LoadVideo(int pIndex);
    void LoadButton(int pIndex, int pIndexToAvoid);
    void LoadStamp();
    void ChargeAllAttributesIntoPrefab();
    void SetupButton(platform::SceneObject& pAppIcon, platform::Sprite* pIconSprite, int pIndex);
    platform::Routine StartVideo();

    platform::RunState<Run> _run;
};

} // namespace Tamboro::Ads
