#include "animation/AnimationTrigger.h"
#include "platform/animation/Animator.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/resources/Resources.h"
#include "support/EngineFixture.h"

#include <string>
#include <utility>
#include <vector>

using namespace Tamboro::Tools;
using platform::LogLevel;

namespace {

/// Stands in for the game's ghost: counts the end-of-animation reports, and the reactions the
/// clips fire (as the ghost's interactions would take them), with the end reports seen before.
class EndListener : public platform::Behaviour {
public:
    int ends = 0;
    std::vector<std::pair<std::string, int>> fired;
    void OnAnimationEnd() { ++ends; }
    void FireEvent(const std::string& id) { fired.emplace_back(id, ends); }
};

const auto registration = platform::RegisterClass<EndListener, platform::Behaviour>("Tests.EndListener")
                              .Operation("OnAnimationEnd", &EndListener::OnAnimationEnd)
                              .Operation("FireEvent", &EndListener::FireEvent);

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
    StepFrames(2);
    EXPECT_TRUE(In("hidden"));
    EXPECT_FLOAT_EQ(body->transform().localScale().x, 0.0f);

    Fire("reveal");
    StepSeconds(0.7f);
    EXPECT_EQ(listener->ends, 1);
    StepSeconds(0.2f);
    EXPECT_TRUE(In("idle"));
    EXPECT_NEAR(body->transform().localScale().x, 1.0f, 1e-3f);

    Fire("win");
    StepFrames(2);
    // A found pair rings out as the win begins, not once it has played.
    ASSERT_EQ(listener->fired.size(), 1u);
    EXPECT_EQ(listener->fired[0], std::make_pair(std::string("sparkle"), 1));
    StepSeconds(0.8f);
    EXPECT_EQ(listener->ends, 2) << "a short win";
    EXPECT_TRUE(In("idle"));

    Fire("fail");
    StepSeconds(1.0f);
    EXPECT_EQ(listener->ends, 3);
    EXPECT_TRUE(In("hidden"));
    EXPECT_EQ(ghost->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
