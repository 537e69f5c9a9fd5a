/*
 * Ties a button to the rating pop-up. Awake either removes the button or adds the click listener,
 * and OnClick passes the request to RateMeStore, doing nothing when there is no store.
 */
#include "gate/RateMeCaller.h"

#include "gate/RateMeStore.h"
#include "gate/RateMe_Linker.h"
#include "gate/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Button.h"

namespace Tamboro::Tools {

// The starter is looked up once, here, so it has to exist before this runs: without it, or without
// a linker, the whole scene object is destroyed, not just this component.
void RateMeCaller::Awake() {
    RateMeStarter* linker = RateMeStarter::Instance();
    if (linker == nullptr || !linker->HaveLinker()) {
        platform::Destroy(&sceneObject());
        return;
    }
    if (auto* button = GetComponent<platform::Button>()) {
        const platform::Ref<RateMeCaller> self(this);
        button->onClick.AddListener([self] {
            if (self) {
                self->OnClick();
            }
        });
    }
}

void RateMeCaller::OnClick() {
    RateMeStore* store = RateMeStore::Instance();
    if (store == nullptr) {
        return;
    }
    if (withControl) {
        store->AskRateMe();
    } else {
        store->AskRateMe_NoControl();
    }
}

void RegisterRateMeCallerTypes() {
    platform::RegisterClass<RateMeCaller, platform::Behaviour>("Tamboro.Tools.RateMeCaller")
        .Field("withControl", &RateMeCaller::withControl)
        .Operation("OnClick", &RateMeCaller::OnClick);
}

} // namespace Tamboro::Tools
