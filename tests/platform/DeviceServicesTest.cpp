/*
 * Checks the services that touch the device: opening addresses, escaping text for them and reading
 * the local clock. An address must pass IsAllowed before OpenURL starts the opener program or,
 * with launching off, only logs it. The launching switch, the opener program and the test time are
 * static state shared between tests, so a test that turns on launching or sets a program or time
 * puts it back.
 */
#include "platform/device/LocalClock.h"
#include "platform/device/UrlEscape.h"
#include "platform/device/UrlOpener.h"
#include "platform/files/WholeFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace platform;

TEST(UrlOpenerTest, OnlyWebMailAndStoreAddressesWithoutBlanksAreAllowed) {
    // The scheme is matched whatever its case, web addresses need the two slashes, and a mailto
    // with nothing after it is refused. A leading dash would reach the opener as an option.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/path?q=1", true},
        {"HTTP://example.org", true},
        {"mailto:help@example.org?subject=Bug%20Android", true},
        {"market://details?id=game", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/\nrm -rf", false},
        {"https://example.org/a b", false},
        {"https:example.org", false},
        {"-e https://example.org", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(UrlOpener::IsAllowed(url), allowed);
    }
    testing_support::LogCapture log;
    EXPECT_FALSE(UrlOpener::OpenURL("javascript:alert(1)"));
    EXPECT_EQ(log.Count(LogLevel::Error, "Refused to open the address"), 1);
}

TEST(UrlOpenerTest, WithLaunchingOffTheAddressIsOnlyLogged) {
    testing_support::LogCapture log;
    UrlOpener::SetLaunching(false);
    // A merely logged address still counts as opened, so callers see true.
    EXPECT_TRUE(UrlOpener::OpenURL("https://example.org/"));
    EXPECT_TRUE(log.Contains("not opened: https://example.org/"));
}

// The opener gets the address as one argument, untouched: no shell ever reads it.
TEST(UrlOpenerTest, TheOpenerIsStartedWithTheAddressAsItsOneArgument) {
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    const auto received = folder.path() / "received";
    const auto opener = folder.path() / "opener";
    {
        std::ofstream script(opener);
        // The script writes to a .part file and renames it, so the wait below cannot find a
        // half-written result. The enclosing block closes the script before it is run.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << received.string() << ".part'\nmv '"
               << received.string() << ".part' '" << received.string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    UrlOpener::SetOpenerProgram(opener);
    UrlOpener::SetLaunching(true);
    const std::string url = "https://example.org/a;b$(touch%20x)&c=`id`";
    const bool opened = UrlOpener::OpenURL(url);
    // Both settings are put back before the assertion, which would leave the test early on
    // failure.
    UrlOpener::SetLaunching(false);
    UrlOpener::SetOpenerProgram({});
    ASSERT_TRUE(opened);

    // The opener runs on its own, so its result is waited for, up to 500 times 10 ms, or five
    // seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(received); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(ReadFileWhole(received).value_or(""), "1|" + url);
}

TEST(UrlEscapeTest, UnreservedStayBlanksArePlusAndTheRestIsPercentEncoded) {
    EXPECT_EQ(EscapeURL("Bug Android"), "Bug+Android");
    EXPECT_EQ(EscapeURL("a+b=c&d\n~-_."), "a%2Bb%3Dc%26d%0A~-_.");
    // Escaping works on bytes: the two UTF-8 bytes of one letter give two escapes.
    EXPECT_EQ(EscapeURL("\xC3\xA9"), "%C3%A9");
}

TEST(LocalClockTest, DayOfTheYearCountsTheLeapDayAndTheTestTimeHolds) {
    EXPECT_EQ(LocalDateTime::Of(2024, 1, 1).dayOfYear, 1);
    // In a leap year 31 + 29 + 1 = 61; a common year gives 60.
    EXPECT_EQ(LocalDateTime::Of(2024, 3, 1).dayOfYear, 61);
    EXPECT_EQ(LocalDateTime::Of(2023, 3, 1).dayOfYear, 60);
    EXPECT_EQ(LocalDateTime::Of(2024, 12, 31).dayOfYear, 366);
    LocalClock::SetTestTime(LocalDateTime::Of(2030, 6, 15, 12));
    EXPECT_EQ(LocalClock::Now().year, 2030);
    LocalClock::SetTestTime(std::nullopt);
    EXPECT_GE(LocalClock::Now().year, 2024);
}

} // namespace
