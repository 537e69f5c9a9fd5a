/*
 * Drives the star-rating pop-up and its preferences. Init loads the visit records and the state
 * and wires the buttons; a star click sets the rating, and Validate turns it into either the mail
 * panel or a recorded visit followed by the gated store page. The state kept in memory is what
 * RateMe_Linker asks for when it decides whether to prompt, so it has to change together with the
 * stored status. Visit records live under their own keys, apart from that status.
 */
#include "gate/RateMeStore.h"

#include "core/GameActions.h"
#include "gate/ParentalCheckManager.h"
#include "gate/RateMe_Linker.h"
#include "gate/TypeRegistrations.h"
#include "platform/device/LocalClock.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"

namespace Tamboro::Tools {

namespace {

void SetActive(const platform::Ref<platform::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// The listener holds a Ref and tests it on each click, so the action only ever runs on a store
// that still exists. A button left unset is skipped.
template <class F> void Bind(const platform::Ref<platform::Button>& button, RateMeStore* store, F action) {
    if (!button) {
        return;
    }
    const platform::Ref<RateMeStore> self(store);
    button->onClick.AddListener([self, action] {
        if (self) {
            action(*self);
        }
    });
}

} // namespace

std::string RateMeStore::RecordName(int index) {
    return std::string(COUNT_NAME) + "_" + std::to_string(index);
}

void RateMeStore::Init() {
    PopUpBase::Init();
    auto& preferences = platform::Preferences::Current();
    _run->prints.clear();
    for (int i = 0; i < AVOID_SHOW_AFTER; ++i) {
        Print print;
        print.name = RecordName(i);
        print.printed = preferences.GetInt(print.name + "_printed", 0) != 0;
        // Dates are packed as year * 1000 + day of year, so 2025012 is day 12 of 2025; a day never
        // exceeds 366 and so fits the three digits. A record not stored yet reads as unprinted
        // with date 0.
        const int date = preferences.GetInt(print.name + "_date", 0);
        print.year = date / 1000;
        print.dayOfYear = date % 1000;
        _run->prints.push_back(print);
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (!stars[i]) {
            continue;
        }
        if (auto* button = stars[i]->GetComponentInChildren<platform::Button>(true)) {
            const platform::Ref<RateMeStore> self(this);
            const int index = static_cast<int>(i);
            button->onClick.AddListener([self, index] {
                if (self) {
                    self->ButtonClicked(index);
                }
            });
        }
    }
    ButtonClicked(-1);
    Bind(validate, this, [](RateMeStore& store) { store.Validate(); });
    Bind(rateMeNow, this, [](RateMeStore& store) { store.ManualHide(); });
    Bind(sendMail, this, [](RateMeStore& store) { store.ManualHide(); });
    Bind(remindMeLater, this, [](RateMeStore& store) { store.RemindMeLater(); });
    const int shown = preferences.GetInt(RATE_ME_STATUS, 0);
    // Only 0 to 2 are cast to WaitPopUp; any other stored number becomes FIRST.
    _run->state = shown >= 0 && shown <= 2 ? static_cast<WaitPopUp>(shown) : WaitPopUp::FIRST;
}

void RateMeStore::AskRateMe_NoControl() {
    Display();
    SetActive(rateMePanel, true);
}

void RateMeStore::AskRateMe(bool pass) {
    if (pass) {
        AskRateMe_NoControl();
    }
}

void RateMeStore::AskRateMe() {
    AskRateMe_NoControl();
}

void RateMeStore::RequestRateMe() {
    AskRateMe();
}

void RateMeStore::ButtonClicked(int i) {
    _run->clicked = i;
    for (std::size_t j = 0; j < stars.size(); ++j) {
        if (!stars[j]) {
            continue;
        }
        // The lit look of a star is an image in its hierarchy whose object name contains "Full".
        // Renaming that object in the scene stops the star from changing.
        const std::function<bool(platform::Image*)> full = [](platform::Image* image) {
            return image->sceneObject().name().find("Full") != std::string::npos;
        };
        if (auto* image = GameActions::GetComponentHierarchy<platform::Image>(stars[j].get(), full)) {
            // The cast to int matters for i = -1: compared as unsigned, -1 would be the largest
            // value and light every star instead of none.
            image->sceneObject().SetActive(static_cast<int>(j) <= i);
        }
    }
}

void RateMeStore::Validate() {
    // clicked is an index from 0, or -1 with nothing lit. With the default contactStars of 3,
    // values up to 2 swap to the mail panel and 3 goes on to the store page.
    if (_run->clicked < contactStars) {
        SetActive(rateMePanel, false);
        SetActive(mailPanel, true);
        return;
    }
    ManualHide();
    UsePrint();
    OpenStorePage();
}

void RateMeStore::OpenStorePage() {
    RateMeStarter* linker = RateMeStarter::Instance();
    if (linker == nullptr || !linker->HaveLinker()) {
        return;
    }
    // The callback holds its own copy of the link, so it needs neither this pop-up nor the linker
    // by the time the gate answers.
    const std::string link = linker->GoogleLink();
    if (ParentalCheckManager* gate = ParentalCheckManager::Instance()) {
        gate->NewControl([link](bool pass) {
            if (pass) {
                platform::UrlOpener::OpenURL(link);
            }
        });
    }
}

void RateMeStore::RequestOpen() {
    AskRateMe_NoControl();
    ButtonClicked(static_cast<int>(stars.size()) - 1);
    // Validate must not take the mail branch here, however few stars the scene has: three stars
    // give a last index of 2, which is raised to 3 when contactStars is 3.
    _run->clicked = std::max(_run->clicked, contactStars);
    Validate();
}

void RateMeStore::RemindMeLater() {
    ManualHide();
    // Set in memory as well as in the preferences, so that the linker uses its delayed thresholds
    // at once and not only after the next Init.
    _run->state = WaitPopUp::DELAYED;
    auto& preferences = platform::Preferences::Current();
    preferences.SetInt(RATE_ME_STATUS, static_cast<int>(WaitPopUp::DELAYED));
    preferences.SetInt(DELAY_DATE, PackedToday());
    preferences.Save();
}

void RateMeStore::StorePrint(const Print& print) {
    auto& preferences = platform::Preferences::Current();
    preferences.SetInt(print.name + "_printed", print.printed ? 1 : 0);
    preferences.SetInt(print.name + "_date", print.year * 1000 + print.dayOfYear);
    preferences.Save();
}

// The loop runs on after a free record is found so that every record is logged. At most one
// expired record is freed per call, and its cleared flag is stored at once.
int RateMeStore::CheckPrints() {
    const platform::LocalDateTime today = platform::LocalClock::Now();
    int free = -1;
    for (std::size_t i = 0; i < _run->prints.size(); ++i) {
        Print& print = _run->prints[i];
        platform::Log::Message(print.ToString());
        if (free >= 0) {
            continue;
        }
        if (!print.printed) {
            free = static_cast<int>(i);
            continue;
        }
        // Each year counts as 365 days. A visit on day 100 of 2024 gives 365 + 99 - 100 = 364 on
        // day 99 of 2025 and stays in use; a day later it gives 365 and is freed.
        const int daysBack = (today.year - print.year) * 365 + today.dayOfYear - print.dayOfYear;
        if (daysBack > 364) {
            print.printed = false;
            StorePrint(print);
            free = static_cast<int>(i);
        }
    }
    return free;
}

void RateMeStore::UsePrint() {
    const int index = CheckPrints();
    // With all records in use nothing is written, and Validate still goes on to the store page.
    if (index < 0) {
        return;
    }
    const platform::LocalDateTime today = platform::LocalClock::Now();
    Print& print = _run->prints[static_cast<std::size_t>(index)];
    print.printed = true;
    print.year = today.year;
    print.dayOfYear = today.dayOfYear;
    StorePrint(print);
}

// Validate may have swapped the star panel for the mail panel, and AskRateMe_NoControl only turns
// the star panel on. Without closing all of them here, the mail panel would still be active at the
// next showing.
void RateMeStore::Hide() {
    PopUpBase::Hide();
    SetActive(rateMePanel, false);
    SetActive(requesterPanel, false);
    SetActive(mailPanel, false);
}

// The visit records stay, and a store already running keeps its state until its next Init.
void RateMeStore::ResetPlayerPrefs() {
    auto& preferences = platform::Preferences::Current();
    preferences.DeleteKey(RATE_ME_STATUS);
    preferences.DeleteKey(DELAY_DATE);
    preferences.Save();
}

void RegisterRateMeStoreTypes() {
    platform::RegisterClass<RateMeStore, PopUpBase>("Tamboro.Tools.RateMeStore")
        .Field("requesterPanel", &RateMeStore::requesterPanel)
        .Field("rateMeNow", &RateMeStore::rateMeNow)
        .Field("remindMeLater", &RateMeStore::remindMeLater)
        .Field("mailPanel", &RateMeStore::mailPanel)
        .Field("sendMail", &RateMeStore::sendMail)
        .Field("rateMePanel", &RateMeStore::rateMePanel)
        .Field("stars", &RateMeStore::stars)
        .Field("validate", &RateMeStore::validate)
        .Field("contactStars", &RateMeStore::contactStars)
        .Operation("AskRateMe", static_cast<void (RateMeStore::*)()>(&RateMeStore::AskRateMe))
        .Operation("AskRateMe_NoControl", &RateMeStore::AskRateMe_NoControl)
        .Operation("RequestRateMe", &RateMeStore::RequestRateMe)
        .Operation("ButtonClicked", &RateMeStore::ButtonClicked)
        .Operation("Validate", &RateMeStore::Validate)
        .Operation("RemindMeLater", &RateMeStore::RemindMeLater);
}

} // namespace Tamboro::Tools
