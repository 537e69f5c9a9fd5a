// The order a line's stretches are seen in, by the bidirectional algorithm, as rich text lays out
// its styled pieces.
#include "platform/drawing/text/BidiRuns.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::text;

/// The runs as "text@level", left to right.
std::vector<std::string> Seen(std::string_view line, bool rightToLeft) {
    std::vector<std::string> seen;
    for (const BidiRun& run : VisualRuns(line, rightToLeft)) {
        seen.push_back(std::string(line.substr(run.begin, run.end - run.begin)) + "@" +
                       std::to_string(run.level));
    }
    return seen;
}

TEST(BidiRunsTest, RunsComeInTheOrderTheLineIsRead) {
    struct Case {
        const char* line;
        bool rightToLeft;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"plain words", false, {"plain words@0"}},
        {"", true, {"@1"}},
        {"say שלום עולם now", false, {"say @0", "שלום עולם@1", " now@0"}},
        {"שלום Gloomfen עולם", true, {" עולם@1", "Gloomfen@2", "שלום @1"}},
        // Digits read left to right inside; a blank ending the line takes the paragraph's level.
        {"שנת 2024 ", true, {" @1", "2024@2", "שנת @1"}},
        {"مرحبا (يا) صديقي", true, {"مرحبا (يا) صديقي@1"}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Seen(test.line, test.rightToLeft), test.seen) << test.line;
    }
}

TEST(BidiRunsTest, ARightToLeftRunWithoutLettersIsHandedOverReversedAndMirrored) {
    EXPECT_EQ(RightToLeftForm("(!"), "!)");
    EXPECT_EQ(RightToLeftForm(" [x"), "x] ");
    EXPECT_EQ(RightToLeftForm("(שלום)"), "(שלום)") << "the layout reads a run with letters itself";
}

} // namespace
