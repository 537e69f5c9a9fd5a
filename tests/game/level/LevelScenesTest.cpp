// The shipped levels, loaded one after another as the game does.
#include "game/level/LevelManager.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace Tamboro::ZibboGloomfen {
namespace {

using LevelScenesTest = testing_support::EngineFixture;

// The scene left behind keeps its objects until the end of the frame in which the next one wakes:
// the next level's spots must register with their own manager, not with the one that is leaving.
TEST_F(LevelScenesTest, ALevelLoadedRightAfterAnotherCountsOnlyItsOwnSpots) {
    for (const char* scene : {"Level1", "Level2", "Level2", "Level3"}) {
        ASSERT_NE(engine().sceneManager().LoadSceneAsync(scene), nullptr);
        StepFrames(1);
        LevelManager* manager = platform::FindObjectOfType<LevelManager>();
        ASSERT_NE(manager, nullptr) << scene;
        EXPECT_EQ(manager->sceneObject().scene()->name(), scene);
        // Two spots a pair: three in the first two levels, four in the third.
        EXPECT_EQ(manager->TotalGhosts(), std::string(scene) == "Level3" ? 8 : 6) << scene;
        EXPECT_EQ(LevelManager::Instance(), manager) << scene;
    }
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
