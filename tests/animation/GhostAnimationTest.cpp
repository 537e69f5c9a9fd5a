/*
 * Loads the ghost's real animator controller and drives it through reveal, win and fail by playing
 * trigger records. After each trigger it steps time and checks the state reached, the body's scale
 * and how many end reports the listener received. The steps build on each other: win and fail
 * start from the idle state in which the one before left the animator.
 */
#include "animation/AnimationTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

using namespace Tamboro::Tools;
using platform::LogLevel;

namespace {

/// Stands in for the game's ghost: counts the end-of-animation reports.
class EndListener : public platform::Behaviour {
public:
    int ends = 0;
    void OnAnimationEnd() { ++ends; }
};

// Makes the method reachable by name. No code here calls it directly, so the count rises only when
// the animation reports its end through this registration. It must exist before the tests run,
// hence the namespace-scope constant.
const auto registration = platform::RegisterClass<EndListener, platform::Behaviour>("Tests.EndListener")
                              .Operation("OnAnimationEnd", &EndListener::OnAnimationEnd);

class GhostAnimationTest : public testing_support::EngineFixture {
protected:
    void Fire(const char* name) {
        AnimationTrigger record;
        record.item = ghost;
        record.trigger = name;
        record.Play();
    }
    bool In(const char* state) { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    // The clips move the ghost's body, so the ghost itself stays where its hiding spot put it and
    // the spring between them is free for the springy answer to a tap.
    platform::SceneObject* ghost = CreateObject("Ghost");
    // Must stay below the ghost: members are initialised in declaration order, and MakeBody uses
    // the ghost as parent.
    platform::SceneObject* body = MakeBody(*ghost);
    EndListener* listener = ghost->AddComponent<EndListener>();
    platform::Animator* animator = ghost->AddComponent<platform::Animator>();

    platform::SceneObject* MakeBody(platform::SceneObject& parent) {
        // Builds Ghost > Spring > Body and returns the innermost object, the one whose scale the
        // test reads.
        platform::SceneObject* spring = CreateObject("Spring");
        spring->transform().SetParent(&parent.transform(), false);
        platform::SceneObject* made = CreateObject("Body");
        made->transform().SetParent(&spring->transform(), false);
        return made;
    }
};

TEST_F(GhostAnimationTest, RevealWinAndFailEachReportTheirEnd) {
    animator->controller =
        platform::Resources::Load<platform::AnimatorController>("animations/ghost/GhostAnimator");
    ASSERT_NE(animator->controller.get(), nullptr);
    ASSERT_EQ(animator->parameterCount(), 4);
    // Lets the animator enter its first state and apply that state's values, such as the body's
    // zero scale, before they are checked.
    StepFrames(2);
    EXPECT_TRUE(In("hidden"));
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 0.0f);

    Fire("reveal");
    StepSeconds(0.7f);
    // The count is never reset, so it goes 1, 2, 3, and a report sent twice would show up as a
    // wrong total in a later step.
    EXPECT_EQ(listener->ends, 1);
    // The end is reported before the animator has settled in idle, so the state is checked a
    // little later.
    StepSeconds(0.2f);
    EXPECT_TRUE(In("idle"));
    EXPECT_NEAR(body->transform().localScale().x, 1.0f, 1e-3f);

    Fire("win");
    StepSeconds(1.2f);
    EXPECT_EQ(listener->ends, 2);
    EXPECT_TRUE(In("idle"));

    Fire("fail");
    StepSeconds(1.0f);
    EXPECT_EQ(listener->ends, 3);
    EXPECT_TRUE(In("hidden"));
    EXPECT_EQ(ghost->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
