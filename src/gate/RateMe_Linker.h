#pragma once

#include "core/MonoSingleton.h"
#include "platform/object/RunState.h"

#include <string>

namespace Tamboro::Tools {

/// Counts launches, finished games and days of play in the stored preferences, and asks for a
/// rating once all three reach their thresholds (lower ones after a reminder was asked for). It
/// counts one launch when it is set up, and lives across scene loads.
class RateMe_Linker : public MonoSingleton<RateMe_Linker> {
public:
    static constexpr const char* COUNT_STATE = "countState";
    static constexpr const char* LAST_DAY = "lastDayPlayed";

    /// Whether rating is offered at all in this build, and the store pages (settings of the data).
    bool _useRateMe = true;
    std::string _appleLink;
    std::string _googleLink;

    int gameFinished = 3;
    int sessionPlayed = 3;
    int daysPassed = 2;
    int delayedGameFinished = 3;
    int delayedSessionPlayed = 3;
    int delayedDaysPassed = 2;
    /// Whether each new day of play starts the launch and game counts again.
    bool countSessionPerDay = true;
    bool countGamePerDay = true;

    RateMe_Linker() = default;
    RateMe_Linker(const RateMe_Linker& other) = default;

    virtual bool HaveLinker() const { return _useRateMe; }
    virtual const std::string& GoogleLink() const { return _googleLink; }
    virtual const std::string& AppleLink() const { return _appleLink; }
    /// One finished game.
    virtual void AddGame();
    virtual bool CallerCheck() const { return true; }

    int countGame() const { return _count->games; }
    int countSession() const { return _count->sessions; }
    int countDays() const { return _count->days; }

    /// The packed form of the three counters: days * 10000 + launches * 100 + games.
    static int Pack(int days, int launches, int games);

protected:
    void Init() override;

private:
    struct Counts {
        int games = 0;
        int days = 0;
        int sessions = 0;
    };
    void Store();
    void CheckCounts();

    platform::RunState<Counts> _count;
};

/// The game's counter.
class RateMeStarter : public RateMe_Linker {
public:
    static RateMeStarter* Instance() { return GetInstance<RateMeStarter>(); }
    bool CallerCheck() const override { return true; }
};

} // namespace Tamboro::Tools
