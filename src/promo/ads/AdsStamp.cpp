/*
 * Shows the stamp once the downloader is ready and leads a tap through the parental gate to the
 * panel. Awake hides the image, starts a routine that polls Ready, and asks the downloader for the
 * manifest; SetAsReady then puts the picture in.
 */
#include "promo/ads/AdsStamp.h"

#include "core/CoroutineHolder.h"
#include "gate/ParentalCheckManager.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "promo/TypeRegistrations.h"
#include "promo/ads/AdsDownloader.h"

namespace Tamboro::Ads {
namespace {

platform::Routine ShowWhenReady(platform::Ref<AdsStamp> stamp) {
    // A destroyed stamp also ends the wait, so the routine does not poll for an object that is
    // gone; the test after the wait tells the two cases apart.
    const auto ready = [&stamp] { return !stamp || AdsStamp::Ready(); };
    co_await platform::WaitUntil(ready);
    if (stamp) {
        stamp->SetAsReady();
    }
}

} // namespace

bool AdsStamp::Ready() {
    AdsDownloader* downloader = AdsDownloader::Instance();
    return downloader != nullptr && downloader->isReady();
}

void AdsStamp::Awake() {
    _stampImage = GetComponent<platform::Image>();
    if (platform::Image* image = _stampImage.get()) {
        image->SetEnabled(false);
    }
    Tools::CoroutineHolder::HoldCoroutine(ShowWhenReady(platform::Ref<AdsStamp>(this)));
    LoadAdsPanel();
}

void AdsStamp::LoadAdsPanel() {
    if (AdsDownloader* downloader = AdsDownloader::Instance();
        downloader != nullptr && !downloader->isReady()) {
        // Runs on the downloader, which is kept across scene loads, rather than on this stamp.
        downloader->StartRoutine(downloader->DownloadManifest());
    }
}

void AdsStamp::SetAsReady() {
    if (platform::Image* image = _stampImage.get()) {
        image->sprite = AdsDownloader::Instance()->stampSprite();
        image->SetEnabled(true);
    }
}

void AdsStamp::DisplayAdsPanel() {
    if (!Ready()) {
        return;
    }
    // Without a gate nothing happens and the panel stays closed.
    if (Tools::ParentalCheckManager* gate = Tools::ParentalCheckManager::Instance()) {
        // The answer may come after the stamp is gone, so the callback holds a checked reference
        // instead of this.
        const platform::Ref<AdsStamp> self(this);
        gate->NewControl([self](bool pass) {
            if (self) {
                self->OnControlPass(pass);
            }
        });
    }
}

void AdsStamp::OnControlPass(bool pass) {
    if (pass) {
        AdsDownloader::Instance()->Display();
    }
}

void RegisterAdsStampTypes() {
    platform::RegisterClass<AdsStamp, platform::Behaviour>("Tamboro.Ads.AdsStamp")
        .Operation("LoadAdsPanel", &AdsStamp::LoadAdsPanel)
        .Operation("DisplayAdsPanel", &AdsStamp::DisplayAdsPanel);
}

} // namespace Tamboro::Ads
