/*
 * Runs the file log sink several times over one path and checks that older logs move to numbered
 * names, with .1 the newest of them, and that the oldest are dropped.
 */
#include "platform/log/FileLogSink.h"

#include "platform/files/WholeFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(FileLogSinkTest, EachRunHasAFileOfItsOwnAndOnlyTheLastFewAreKept) {
    testing_support::TempFolder folder;
    const auto log = folder.path() / "gloomfen.log";
    for (int run = 1; run <= platform::FileLogSink::KeptRuns + 2; ++run) {
        // The sink ends with each pass, so every pass counts as a run of its own.
        platform::FileLogSink sink(log);
        ASSERT_TRUE(sink.IsOpen());
        platform::Log::Message("run " + std::to_string(run));
    }
    const int last = platform::FileLogSink::KeptRuns + 2;
    EXPECT_EQ(platform::ReadFileWhole(log).value_or(""), "[message] run " + std::to_string(last) + "\n");
    for (int older = 1; older < platform::FileLogSink::KeptRuns; ++older) {
        EXPECT_EQ(platform::ReadFileWhole(log.string() + "." + std::to_string(older)).value_or(""),
                  "[message] run " + std::to_string(last - older) + "\n");
    }
    // The plain name and numbers 1 to KeptRuns - 1 already make KeptRuns files, so this number
    // must not exist.
    EXPECT_FALSE(
        std::filesystem::exists(log.string() + "." + std::to_string(platform::FileLogSink::KeptRuns)));
}

} // namespace
