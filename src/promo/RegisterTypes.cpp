/*
 * Runs the type registrations of the gate module and then those of the ads and tools code, once
 * per process however often it is called.
 */
#include "promo/RegisterTypes.h"

#include "gate/RegisterTypes.h"
#include "promo/TypeRegistrations.h"

namespace gloomfen::promo {

void RegisterTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the calls below, so a call that comes back here from one of them returns at once.
    registered = true;
    gate::RegisterTypes();
    Tamboro::Ads::RegisterAdsDownloaderTypes();
    Tamboro::Ads::RegisterAdsLinkTypes();
    Tamboro::Ads::RegisterAdsStampTypes();
    Tamboro::Ads::RegisterPlayPauseButtonTypes();
    Tamboro::Ads::RegisterStampAdsTypes();
    Tamboro::Ads::RegisterVideoPlayerToRawImageTypes();
    Tamboro::Ads::RegisterVideoPlayerToSpriteTypes();
    Tamboro::Tools::RegisterAssetsDownloaderTypes();
    Tamboro::Tools::RegisterAssetsResourcesTypes();
    Tamboro::Tools::RegisterVideoPlayerResourcesTypes();
}

} // namespace gloomfen::promo
