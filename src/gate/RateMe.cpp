/*
 * Runs a two-question rating prompt whose answers arrive as strings. StartRateMe opens it on the
 * first question and pauses touch input; EnjoyResponse and FeedBackResponse then switch panels,
 * ask the parental gate or close the prompt. Closing goes through DelayRateMe or DisableRateMe,
 * which write the status key shared with RateMeStore and end in HideRateMe, where touch input
 * resumes and the preferences are saved.
 */
#include "gate/RateMe.h"

#include "gate/ParentalCheckManager.h"
#include "gate/RateMeStore.h"
#include "gate/RequestRateMeBySessionCount.h"
#include "gate/TypeRegistrations.h"
#include "gate/WaitPopUp.h"
#include "input/TouchEventManager.h"
#include "platform/device/UrlEscape.h"
#include "platform/device/UrlOpener.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/storage/Preferences.h"

namespace Tamboro::Tools {

namespace {
void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}
} // namespace

// KEY is set to 1 even when there is no container to show. The Pause below is matched by the
// Resume in HideRateMe, so any new way out of the prompt has to end there too.
void RateMe::StartRateMe() {
    platform::Preferences::Current().SetInt(RequestRateMeBySessionCount::KEY, 1);
    if (!container) {
        return;
    }
    SetActive(container, true);
    SetActive(enjoy, true);
    SetActive(feedback, false);
    if (auto* touches = TouchEventManager::Instance()) {
        touches->Pause();
    }
}

void RateMe::EnjoyResponse(std::string response) {
    if (response == "quit") {
        DelayRateMe();
    } else if (response == "no") {
        SetActive(enjoy, false);
        SetActive(feedback, true);
    } else if (response == "yes") {
        // The prompt stays open while the gate runs, and a failed check changes nothing here, so
        // the question can be answered again. The answer comes later, hence a Ref that is tested
        // before use.
        const platform::Ref<RateMe> self(this);
        if (ParentalCheckManager* gate = ParentalCheckManager::Instance()) {
            gate->NewControl([self](bool pass) {
                if (self && pass) {
                    platform::UrlOpener::OpenURL(self->storePageGoogle);
                    self->DisableRateMe();
                }
            });
        }
    }
}

// Subject and text are escaped because a raw "&" in either would start a new mail field and cut
// the text short. The address itself goes in as it stands.
std::string RateMe::FeedbackAddress() const {
    return "mailto:" + emailAddress + "?subject=" + platform::EscapeURL(subject) +
           "&body=" + platform::EscapeURL(text);
}

void RateMe::FeedBackResponse(std::string response) {
    if (response == "quit") {
        DelayRateMe();
    } else if (response == "no") {
        DisableRateMe();
    } else if (response == "yes") {
        const platform::Ref<RateMe> self(this);
        if (ParentalCheckManager* gate = ParentalCheckManager::Instance()) {
            gate->NewControl([self](bool pass) {
                if (self && pass) {
                    platform::UrlOpener::OpenURL(self->FeedbackAddress());
                    self->DisableRateMe();
                }
            });
        }
    }
}

void RateMe::RequestOpen() {
    StartRateMe();
    EnjoyResponse("yes");
}

// A RateMeStore that has already run Init keeps the state it read then; this status reaches it at
// its next Init.
void RateMe::DelayRateMe() {
    platform::Preferences::Current().SetInt(RateMeStore::RATE_ME_STATUS,
                                            static_cast<int>(WaitPopUp::DELAYED));
    HideRateMe();
}

void RateMe::DisableRateMe() {
    platform::Preferences::Current().SetInt(RateMeStore::RATE_ME_STATUS, static_cast<int>(WaitPopUp::NEVER));
    HideRateMe();
}

void RateMe::HideRateMe() {
    if (auto* touches = TouchEventManager::Instance()) {
        touches->Resume();
    }
    SetActive(container, false);
    SetActive(feedback, false);
    SetActive(enjoy, false);
    platform::Preferences::Current().Save();
}

void RegisterRateMeTypes() {
    platform::RegisterClass<RateMe, platform::Behaviour>("Tamboro.Tools.RateMe")
        .Field("storePageGoogle", &RateMe::storePageGoogle)
        .Field("container", &RateMe::container)
        .Field("feedback", &RateMe::feedback)
        .Field("enjoy", &RateMe::enjoy)
        .Field("emailAddress", &RateMe::emailAddress)
        .Field("subject", &RateMe::subject)
        .Field("text", &RateMe::text)
        .Operation("StartRateMe", &RateMe::StartRateMe)
        .Operation("EnjoyResponse", &RateMe::EnjoyResponse)
        .Operation("FeedBackResponse", &RateMe::FeedBackResponse)
        .Operation("DelayRateMe", &RateMe::DelayRateMe);
}

} // namespace Tamboro::Tools
