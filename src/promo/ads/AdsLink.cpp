#include "promo/ads/AdsLink.h"

#include "gate/ParentalCheckManager.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "promo/TypeRegistrations.h"

namespace Tamboro::Ads {

void AdsLink::Awake() {
    SetUp();
    if (auto* button = GetComponent<platform::Button>()) {
        const platform::Ref<AdsLink> self(this);
        button->onClick.AddListener([self] {
            if (self) {
                self->OnTouch();
            }
        });
    }
}

void AdsLink::SetUp() {
    _setUp = true;
    url = urlGoogle;
    parentalControl = Tools::ParentalCheckManager::Instance();
}

void AdsLink::OnTouch() {
    // Asked before it woke (its object still hidden): it finds its address and the gate now,
    // rather than opening without one.
    if (!_setUp) {
        SetUp();
    }
    // A store page leaves the game, and nothing leaves it without a grown-up's answer: with no
    // gate to ask, the page stays shut.
    Tools::ParentalCheckManager* gate = parentalControl.get();
    if (gate == nullptr) {
        platform::Log::Error("AdsLink: no parental gate to ask, so the store page " + url + " is not opened");
        return;
    }
    const platform::Ref<AdsLink> self(this);
    gate->NewControl([self](bool pass) {
        if (self) {
            self->OnControlPass(pass);
        }
    });
}

void AdsLink::OnControlPass(bool pass) {
    if (pass) {
        platform::UrlOpener::OpenURL(url);
    }
}

void RegisterAdsLinkTypes() {
    platform::RegisterClass<AdsLink, platform::Behaviour>("Tamboro.Ads.AdsLink")
        .Field("urlGoogle", &AdsLink::urlGoogle)
        .Field("urlIOS", &AdsLink::urlIOS)
        .Field("urlAmazon", &AdsLink::urlAmazon)
        .Operation("OnTouch", &AdsLink::OnTouch);
}

} // namespace Tamboro::Ads
