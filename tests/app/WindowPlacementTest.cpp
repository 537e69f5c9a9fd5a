// The window's size and full-screen state kept for the next start: what is recalled, and what
// stored values are too odd to open a window with.
#include "app/WindowPlacement.h"

#include "platform/storage/Preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Its own file for each process: the suite runs each case alone and the whole program at once.
std::filesystem::path PlacementFile(const std::string& what) {
    return std::filesystem::path(GLOOMFEN_TEST_OUTPUT_DIR) /
           ("placement-" + what + "-" + std::to_string(::getpid()) + ".db");
}

struct Stored {
    const char* what;
    int width;
    int height;
    int fullscreen;
    bool recalled;
};

class WindowPlacementTest : public testing::TestWithParam<Stored> {};

TEST_P(WindowPlacementTest, RecallsOnlyASizeAWindowCanOpenWith) {
    const Stored& stored = GetParam();
    const std::filesystem::path file = PlacementFile(stored.what);
    std::filesystem::remove(file);
    {
        platform::Preferences preferences(file);
        preferences.SetInt("windowWidth", stored.width);
        preferences.SetInt("windowHeight", stored.height);
        preferences.SetInt("windowFullscreen", stored.fullscreen);
        ASSERT_TRUE(preferences.Save());
    }
    const auto placement = gloomfen::WindowPlacement::Recall(file);
    std::filesystem::remove(file);
    ASSERT_EQ(placement.has_value(), stored.recalled);
    if (placement) {
        EXPECT_EQ(placement->width, stored.width);
        EXPECT_EQ(placement->height, stored.height);
        EXPECT_EQ(placement->fullscreen, stored.fullscreen != 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, WindowPlacementTest,
    testing::Values(Stored{"windowed", 1000, 600, 0, true}, Stored{"fullscreen", 1280, 720, 1, true},
                    Stored{"smallest", 320, 320, 0, true}, Stored{"too_narrow", 319, 600, 0, false},
                    Stored{"too_tall", 1000, 8193, 0, false}, Stored{"never_kept", 0, 0, 0, false}),
    [](const testing::TestParamInfo<Stored>& row) { return std::string(row.param.what); });

TEST(WindowPlacementRecall, NoPreferencesFileIsNothingToRecallAndMakesNone) {
    const std::filesystem::path file = PlacementFile("none");
    std::filesystem::remove(file);
    EXPECT_FALSE(gloomfen::WindowPlacement::Recall(file).has_value());
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
