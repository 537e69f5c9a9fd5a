#include "GameStatesScope.h"
#include "TouchScene.h"
#include "core/ManagedEnvironment.h"
#include "game/GameStates.h"
#include "game/MainStates.h"
#include "game/OnTouch.h"
#include "game/TriggerInteraction.h"
#include "game/camera/CameraManned.h"
#include "game/camera/Delimitor.h"
#include "platform/object/SceneObject.h"

namespace {

using namespace touch_testing;
namespace zg = Tamboro::ZibboGloomfen;

// A hiding spot under the screen's centre and the game camera panning over a wide scene.
class CameraDragTest : public TouchScene {
protected:
    CameraDragTest() {
        reaction = CreateObject("reaction")->AddComponent<zg::TriggerInteraction>();
        auto* spot = Flat("spot", {0.0f, 0.0f, 0.0f});
        touch = spot->AddComponent<zg::OnTouch>();
        zg::TriggerSelection released;
        released.from = reaction;
        released.triggerSelected = {"released"};
        touch->onRelease = {released};

        auto* scenery = CreateObject("scenery");
        auto* bounds = scenery->AddComponent<zg::Delimitor>();
        bounds->bounds = {-6.0f, 0.0f, 12.0f, 0.0f};
        bounds->limits = {1.0f, 0.0f, 1.0f, 0.0f};
        gameCamera = camera->sceneObject().AddComponent<zg::CameraManned>();
        gameCamera->targets = {{platform::Ref<platform::Transform>(&scenery->transform()),
                                platform::Ref<zg::Delimitor>(bounds)}};
        gameCamera->useRotation = false;
        gameCamera->distance = 10.0f;
        gameCamera->reverseAxisTranslation = true;
        StepFrames(1);
    }
    GameStatesScope states{
        {{"Tamboro.ZibboGloomfen.OnTouch", {"game"}}, {"Tamboro.ZibboGloomfen.CameraManned", {"game"}}}};
    zg::TriggerInteraction* reaction = nullptr;
    zg::OnTouch* touch = nullptr;
    zg::CameraManned* gameCamera = nullptr;
};

TEST_F(CameraDragTest, ADragPastTheDeadZoneTakesTheCameraAndCancelsTheSpotsPress) {
    TouchDown(0, centre);
    StepFrames(1);
    ASSERT_TRUE(manager->OnRelease().Contains(touch->ReleaseHandler()));
    // Slow moves within the dead zone are a held finger: the press stands.
    TouchMove(0, centre + glm::vec2(-10.0f, 0.0f));
    StepFrames(2);
    EXPECT_FALSE(gameCamera->controlled);
    EXPECT_TRUE(manager->OnRelease().Contains(touch->ReleaseHandler()));
    // A sweep to the left: the camera takes over and the spot hears a cancel.
    TouchMove(0, centre + glm::vec2(-120.0f, 0.0f));
    StepFrames(2);
    EXPECT_TRUE(gameCamera->controlled);
    EXPECT_FALSE(manager->OnRelease().Contains(touch->ReleaseHandler()));
    for (int i = 2; i <= 6; ++i) {
        TouchMove(0, centre + glm::vec2(-120.0f * static_cast<float>(i), 0.0f));
        StepFrames(1);
    }
    TouchUp(0);
    StepFrames(2);
    EXPECT_FALSE(gameCamera->controlled);
    // The release ran no release action of the spot.
    EXPECT_EQ(touch->onRelease[0].selection(), nullptr);
    // The finger went left, so the scene follows it: the camera looked right.
    EXPECT_GT(gameCamera->translationValues.x, 0.0f);
    EXPECT_GT(camera->transform().position().x, 0.0f);
}

TEST_F(CameraDragTest, APanPastTheBoundsOvershootsByTheMarginAndSettlesBack) {
    TouchDown(0, {1200.0f, 360.0f});
    StepFrames(1);
    for (int i = 1; i <= 12; ++i) {
        TouchMove(0, {1200.0f - 100.0f * static_cast<float>(i), 360.0f});
        StepFrames(1);
    }
    // Held past the high side: within the margin, never beyond it.
    EXPECT_GT(gameCamera->translationValues.x, 6.0f);
    EXPECT_LE(gameCamera->translationValues.x, 7.0f);
    TouchUp(0);
    StepSeconds(20.0f);
    EXPECT_NEAR(gameCamera->translationValues.x, 6.0f, 0.05f);
}

} // namespace
