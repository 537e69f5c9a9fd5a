/*
 * Switches on a given frame when the button on the same object is clicked. Awake starts a routine
 * that waits until mainFrame is set and then adds a click listener, which leads to OnTouch.
 */
#include "promo/ads/StampAds.h"

#include "core/GameActions.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "promo/TypeRegistrations.h"

namespace Tamboro::Ads {

void StampAds::Awake() {
    const platform::Ref<StampAds> self(this);
    // The wait also ends when this object is gone, as it would otherwise never finish; the
    // follow-up then finds self empty and returns.
    StartRoutine(Tools::GameActions::WaitUntil([self] { return !self || self->mainFrame.get() != nullptr; },
                                               [self] {
                                                   if (!self) {
                                                       return;
                                                   }
                                                   if (auto* button =
                                                           self->GetComponent<platform::Button>()) {
                                                       // The listener holds its own Ref and checks it at
                                                       // each click, so a click after this object is gone
                                                       // does nothing.
                                                       button->onClick.AddListener([self] {
                                                           if (self) {
                                                               self->OnTouch();
                                                           }
                                                       });
                                                   }
                                               }));
}

void StampAds::OnTouch() {
    if (platform::SceneObject* frame = mainFrame.get()) {
        frame->SetActive(true);
    }
}

void RegisterStampAdsTypes() {
    platform::RegisterClass<StampAds, platform::Behaviour>("Tamboro.Ads.StampAds")
        .Field("mainFrame", &StampAds::mainFrame)
        .Operation("OnTouch", &StampAds::OnTouch);
}

} // namespace Tamboro::Ads
