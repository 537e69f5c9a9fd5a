/*
 * Answers with the fixed test time when one is set, otherwise with the system clock converted to
 * local time. The mutex guards the test time, which may be set and read from different threads.
 */
#include "platform/device/LocalClock.h"

#include <ctime>
#include <mutex>

namespace platform {

namespace {

std::mutex lock;
std::optional<LocalDateTime> testTime;

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

LocalDateTime LocalDateTime::Of(int year, int month, int day, int hour, int minute, int second) {
    static constexpr int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    LocalDateTime date;
    date.year = year;
    date.month = month;
    date.day = day;
    date.hour = hour;
    date.minute = minute;
    date.second = second;
    const int index = month >= 1 && month <= 12 ? month - 1 : 0;
    // The table holds the days before each month of a common year, so 1 March 2024 is 59 + 1 + 1 =
    // 61. A month outside 1 to 12 is counted as January here, though the field keeps the number
    // given.
    date.dayOfYear = before[index] + day + (month > 2 && IsLeap(year) ? 1 : 0);
    return date;
}

LocalDateTime LocalClock::Now() {
    {
        std::lock_guard guard(lock);
        if (testTime) {
            return *testTime;
        }
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months and days of the year from 0.
    LocalDateTime date = LocalDateTime::Of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                           local.tm_hour, local.tm_min, local.tm_sec);
    date.dayOfYear = local.tm_yday + 1;
    return date;
}

void LocalClock::SetTestTime(std::optional<LocalDateTime> time) {
    std::lock_guard guard(lock);
    testTime = time;
}

} // namespace platform
