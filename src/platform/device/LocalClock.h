#pragma once

#include <optional>

namespace platform {

/// A date and time on the device's local clock.
struct LocalDateTime {
    int year = 1970;
    /// 1 to 12.
    int month = 1;
    /// 1 to 31.
    int day = 1;
    /// 1 to 366.
    int dayOfYear = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// That calendar day at that time, with its day of the year worked out.
    static LocalDateTime Of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
};

/// The device's local date and time, or a fixed one set for tests.
class LocalClock {
public:
    static LocalDateTime Now();
    /// Fixes what Now answers; nullopt goes back to the device's clock.
    static void SetTestTime(std::optional<LocalDateTime> time);
};

} // namespace platform
