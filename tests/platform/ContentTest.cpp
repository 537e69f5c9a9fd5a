/*
 * Loads the real content through the fixture's engine and fails on errors found in the log.
 */
#include "platform/files/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

using ContentTest = testing_support::EngineFixture;

// The game's own content folder: every scene of the build list and every resource loads cleanly.
TEST_F(ContentTest, EverySceneAndResourceOfTheGameLoadsWithoutError) {
    SceneManager& scenes = engine().sceneManager();
    ASSERT_GT(scenes.sceneCountInBuildSettings(), 0);
    for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
        // Loading is asynchronous: the request returns at once with a handle, and one stepped
        // frame must be enough to finish it and make the scene active.
        const std::shared_ptr<SceneLoad> load = scenes.LoadSceneAsync(i);
        ASSERT_NE(load, nullptr) << scenes.GetScenePathByBuildIndex(i);
        StepFrames(1);
        EXPECT_TRUE(load->isDone()) << scenes.GetScenePathByBuildIndex(i);
        EXPECT_EQ(scenes.GetActiveScene().path(), scenes.GetScenePathByBuildIndex(i));
    }
    Resources::LoadAllObjects("", [](const Object&) { return true; });
    // The log is read once at the end, so it covers errors from the scenes as well as from the
    // resources.
    for (const auto& line : log().lines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
    }
}

} // namespace
