/*
 * Counts days, sessions and finished games, and asks for the rating pop-up once all three reach
 * their thresholds. Init restores the counts from one packed preference, applies the change of day
 * and adds the session; AddGame adds a game. Both then store the counts before CheckCounts
 * compares them with the thresholds for the state held by RateMeStore.
 */
#include "gate/RateMe_Linker.h"

#include "gate/RateMeStore.h"
#include "gate/TypeRegistrations.h"
#include "platform/device/LocalClock.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/storage/Preferences.h"

namespace Tamboro::Tools {

// 3 days, 2 launches and 5 games give 30205, which Init splits back into 5, 2 and 3. Launches and
// games must stay below 100 or they would spill into the next count.
int RateMe_Linker::Pack(int days, int launches, int games) {
    return days * 10000 + launches * 100 + games;
}

void RateMe_Linker::Init() {
    MonoSingletonBase::Init();
    platform::DontDestroyOnLoad(sceneObject());
    auto& preferences = platform::Preferences::Current();
    int packed = preferences.GetInt(COUNT_STATE, 0);
    // A stored value no build writes is a clear start.
    if (packed < 0) {
        packed = 0;
    }
    _count->games = packed % 100;
    _count->sessions = (packed % 10000) / 100;
    _count->days = packed / 10000;
    int lastDay = preferences.GetInt(LAST_DAY, -1);
    // -1 means no day is stored yet. Any other value that is not a day of the year is treated the
    // same way, and the day count starts again.
    if (lastDay != -1 && (lastDay < 1 || lastDay > 366)) {
        lastDay = -1;
        _count->days = 0;
    }
    const int today = platform::LocalClock::Now().dayOfYear;
    if (lastDay != today) {
        if (countSessionPerDay) {
            _count->sessions = 0;
        }
        if (countGamePerDay) {
            _count->games = 0;
        }
        // Counts the days on which the game was started, not the days between: from day 40 to day
        // 45 adds one. The very first start gives 0.
        _count->days = lastDay < 0 ? 0 : _count->days + 1;
        preferences.SetInt(LAST_DAY, today);
    }
    // This comes after the daily reset, so the first session of a new day counts as 1. The Store
    // call also saves the LAST_DAY set above.
    ++_count->sessions;
    Store();
    CheckCounts();
}

void RateMe_Linker::AddGame() {
    ++_count->games;
    Store();
    CheckCounts();
}

void RateMe_Linker::Store() {
    auto& preferences = platform::Preferences::Current();
    // Two decimal places each: a count that could reach 100 waits at 99.
    _count->games = std::min(_count->games, 99);
    _count->sessions = std::min(_count->sessions, 99);
    // This cap keeps the packed number at 999999999 or less, which fits a 32-bit int.
    _count->days = std::min(_count->days, 99999);
    preferences.SetInt(COUNT_STATE, Pack(_count->days, _count->sessions, _count->games));
    preferences.Save();
}

void RateMe_Linker::CheckCounts() {
    if (!CallerCheck()) {
        return;
    }
    RateMeStore* store = RateMeStore::Instance();
    // Without a store the counts stay as they are, and the next AddGame or Init tries again.
    if (store == nullptr) {
        return;
    }
    bool due = false;
    switch (store->State()) {
    case WaitPopUp::FIRST:
        due =
            _count->games >= gameFinished && _count->days >= daysPassed && _count->sessions >= sessionPlayed;
        break;
    case WaitPopUp::DELAYED:
        due = _count->games >= delayedGameFinished && _count->days >= delayedDaysPassed &&
              _count->sessions >= delayedSessionPlayed;
        break;
    case WaitPopUp::NEVER:
        platform::Destroy(this);
        return;
    }
    // The counts start afresh and are stored before the pop-up shows, so the next request has to
    // reach every threshold again, even if the game is closed while the stars are up.
    if (due) {
        *_count = Counts{};
        Store();
        store->AskRateMe();
    }
}

void RegisterRateMe_LinkerTypes() {
    platform::RegisterClass<RateMe_Linker, MonoSingletonBase>("Tamboro.Tools.RateMe_Linker")
        .Field("_useRateMe", &RateMe_Linker::_useRateMe)
        .Field("_appleLink", &RateMe_Linker::_appleLink)
        .Field("_googleLink", &RateMe_Linker::_googleLink)
        .Field("gameFinished", &RateMe_Linker::gameFinished)
        .Field("sessionPlayed", &RateMe_Linker::sessionPlayed)
        .Field("daysPassed", &RateMe_Linker::daysPassed)
        .Field("delayedGameFinished", &RateMe_Linker::delayedGameFinished)
        .Field("delayedSessionPlayed", &RateMe_Linker::delayedSessionPlayed)
        .Field("delayedDaysPassed", &RateMe_Linker::delayedDaysPassed)
        .Field("countSessionPerDay", &RateMe_Linker::countSessionPerDay)
        .Field("countGamePerDay", &RateMe_Linker::countGamePerDay)
        .Operation("AddGame", &RateMe_Linker::AddGame);
    platform::RegisterClass<RateMeStarter, RateMe_Linker>("Tamboro.ZibboGloomfen.RateMeStarter");
}

} // namespace Tamboro::Tools
