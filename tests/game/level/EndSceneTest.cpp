// The end scene from the project's content: the cheer waits for the cover to open, and the
// dancing ghosts hop when tapped only once it has been cheered.
#include "animation/GameStates.h"
#include "animation/OnTouch.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/drawing/Camera.h"
#include "platform/object/Transform.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

namespace Tamboro::ZibboGloomfen {
namespace {

class EndSceneTest : public testing_support::EngineFixture {};

// The End scene sets the state to "watching" until its words have popped. Leaving before that must
// not carry the state along, so the menu has to be back in "playing".
TEST_F(EndSceneTest, LeftBeforeTheCheerHasPoppedTheNextSceneIsPlayedAgain) {
    Tools::Transition* transition = Tools::Transition::Instance();
    ASSERT_NE(transition, nullptr);
    transition->LoadSceneByName_Transition("End");
    // The cap of 900 frames, 15 s at 60 a second, makes a transition that never ends fail the
    // checks below instead of hanging the run.
    for (int frame = 0; frame < 900 && transition->loading(); ++frame) {
        StepFrames(1);
    }
    ASSERT_EQ(Tools::GameStates::Instance()->currentState, "watching");
    transition->LoadSceneByName_Transition("Menu");
    StepSeconds(3.0f);
    EXPECT_EQ(world().activeScene().name(), "Menu");
    EXPECT_EQ(Tools::GameStates::Instance()->currentState, "playing");
}

// The scene is watched frame by frame while the cover is closed, then once it has opened, then
// after the words have popped, and last on the way out.
TEST_F(EndSceneTest, TheCheerWaitsForTheCoverAndTheDancersHopOnlyOnceItHasPopped) {
    Tools::Transition* transition = Tools::Transition::Instance();
    ASSERT_NE(transition, nullptr);
    transition->LoadSceneByName_Transition("End");
    platform::SceneObject* hooray = nullptr;
    std::vector<Tools::OnTouch*> dancers;
    bool watchedWhileCovered = false;
    for (int frame = 0; frame < 900 && transition->loading(); ++frame) {
        StepFrames(1);
        // The scene arrives somewhere during the transition, so each frame looks for the root
        // object until it is there. The list of dancers is taken anew in the same frames and kept
        // from the frame that finds it.
        if (hooray == nullptr) {
            for (platform::SceneObject* root : world().activeScene().GetRootGameObjects()) {
                if (root->name() == "Hooray") {
                    hooray = root;
                }
            }
            // The dancers' components are switched off at this point, and the checks below need
            // them in the list all the same.
            dancers = platform::FindObjectsOfType<Tools::OnTouch>(true);
        } else if (!dancers.empty() && transition->loading()) {
            // The branch asks loading() again because the frame just stepped may have ended the
            // transition, and from then on the cheer is allowed to show.
            EXPECT_FALSE(hooray->activeSelf()) << "no cheer behind the cover";
            // Overwritten on each covered frame, so the value that counts is the one from the last
            // frame before the cover was gone.
            watchedWhileCovered =
                Tools::GameStates::Instance()->currentState == "watching" && !dancers.front()->enabled();
        }
    }
    ASSERT_NE(hooray, nullptr);
    ASSERT_EQ(dancers.size(), 12u);
    EXPECT_TRUE(watchedWhileCovered);

    StepFrames(2);
    EXPECT_TRUE(hooray->activeSelf());
    EXPECT_EQ(Tools::GameStates::Instance()->currentState, "watching") << "until the words have popped";
    // A second is enough for the words to pop, which returns the state to "playing" and switches
    // the dancers on.
    StepSeconds(1.0f);
    EXPECT_EQ(Tools::GameStates::Instance()->currentState, "playing");
    for (Tools::OnTouch* dancer : dancers) {
        EXPECT_TRUE(dancer->enabled()) << dancer->name();
    }

    Tools::OnTouch* dancer = dancers.front();
    platform::Transform* body = dancer->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    auto* hop = body->sceneObject().GetComponent<platform::ClipPlayer>();
    ASSERT_NE(hop, nullptr);
    EXPECT_FALSE(hop->isPlaying());
    // The tap is worked out from the dancer's place through the main camera, so the test holds
    // wherever the scene puts its ghosts.
    const glm::vec3 screen = platform::Camera::main()->WorldToScreenPoint(dancer->transform().position());
    Click({screen.x, screen.y});
    StepFrames(2);
    EXPECT_TRUE(hop->isPlaying()) << dancer->name() << " hops";

    // On the way out, as the cover closes, every ghost hops goodbye.
    StepSeconds(1.0f);
    // The hop from the tap has to be over first; otherwise it could pass for the goodbye hop
    // checked below.
    ASSERT_FALSE(hop->isPlaying());
    transition->LoadSceneByName_Transition("Menu");
    StepFrames(3);
    for (Tools::OnTouch* each : dancers) {
        const auto* player =
            each->transform().Find("Body")->sceneObject().GetComponent<platform::ClipPlayer>();
        EXPECT_TRUE(player != nullptr && player->isPlaying()) << each->name();
    }
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
