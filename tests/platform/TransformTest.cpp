/*
 * Checks the pose arithmetic of transforms: angles to quaternions and back, local to world through
 * a parent, turning towards a point, and the order and lookup of children. Each test creates its
 * objects through the engine fixture, changes their transforms and compares the results within a
 * small tolerance. The refused cycle is also checked through the fixture's log.
 */
#include "platform/object/Transform.h"

#include "support/EngineFixture.h"

#include <glm/gtc/epsilon.hpp>

using namespace platform;

namespace {

// An absolute margin, used for each component of a vector and for the quaternion dot product
// alike.
constexpr float Tolerance = 1e-4f;

bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, Tolerance));
}

using TransformTest = testing_support::EngineFixture;

// For the order of axes, {90, 90, 0} takes +Z to -Y by the X turn, and the Y turn then leaves it
// there. With Y first, +Z would end at +X instead.
TEST_F(TransformTest, EulerAnglesRoundTripThroughQuaternions) {
    const glm::vec3 cases[] = {{0, 0, 0},    {30, 0, 0},      {0, 45, 0},     {0, 0, 60},
                               {10, 20, 30}, {350, 90.5f, 5}, {300, 200, 100}};
    for (const glm::vec3& angles : cases) {
        const glm::quat q = EulerToQuaternion(angles);
        // The angles themselves are not compared, because one rotation has several spellings: 350
        // degrees and -10 degrees are the same turn.
        const glm::quat back = EulerToQuaternion(QuaternionToEuler(q));
        // A quaternion and its negation are the same rotation, so a dot product of -1 is as good
        // as 1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, Tolerance)
            << angles.x << " " << angles.y << " " << angles.z;
    }
    // Z is applied first, then X, then Y.
    EXPECT_TRUE(Near(EulerToQuaternion({90, 90, 0}) * glm::vec3(0, 0, 1), glm::vec3(0, -1, 0)));
    EXPECT_TRUE(Near(EulerToQuaternion({0, 90, 0}) * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)));
}

TEST_F(TransformTest, WorldPoseFollowsParentsAndReparentingKeepsItOnRequest) {
    SceneObject* parent = CreateObject("parent");
    SceneObject* child = CreateObject("child");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 2});
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0)
    // and moves to (10, 2, 0).
    EXPECT_TRUE(Near(child->transform().position(), {10, 2, 0}));
    EXPECT_TRUE(Near(parent->transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0}));
    // A direction is rotated without scale and keeps its length, while a vector is scaled too.
    // Neither takes the parent's position.
    EXPECT_TRUE(Near(parent->transform().TransformDirection({1, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(Near(parent->transform().TransformVector({1, 0, 0}), {0, 2, 0}));

    // With true the world pose is kept, so the local values are rewritten and the child takes on
    // the parent's scale of 2.
    child->transform().SetParent(nullptr, true);
    EXPECT_TRUE(Near(child->transform().position(), {10, 2, 0}));
    EXPECT_TRUE(Near(child->transform().localScale(), {2, 2, 2}));
    // With false the local values stay and the world pose changes: the child now lands at (6, 20,
    // 0).
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_TRUE(Near(child->transform().localPosition(), {10, 2, 0}));
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    SceneObject* object = CreateObject("eye");
    object->transform().SetPosition({1, 1, 1});
    object->transform().LookAt({1, 1, 5});
    EXPECT_TRUE(Near(object->transform().forward(), {0, 0, 1}));
    object->transform().LookAt({4, 1, 1});
    EXPECT_TRUE(Near(object->transform().forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(object->transform().up(), {0, 1, 0}));
}

TEST_F(TransformTest, ChildOrderFindAndCyclesRefused) {
    SceneObject* root = CreateObject("root");
    for (const char* name : {"a", "b", "c"}) {
        CreateObject(name)->transform().SetParent(&root->transform());
    }
    SceneObject* deep = CreateObject("deep");
    deep->transform().SetParent(root->transform().Find("b"));
    EXPECT_EQ(root->transform().Find("b/deep"), &deep->transform());
    EXPECT_EQ(root->transform().Find("b/missing"), nullptr);
    // Moving c to the front shifts the others back, so a, b, c becomes c, a, b.
    root->transform().GetChild(2)->SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0)->name(), "c");
    EXPECT_EQ(root->transform().GetChild(2)->name(), "b");
    // deep lies under b, which lies under root, so this would close a loop. The call leaves root
    // without a parent and logs one error.
    root->transform().SetParent(&deep->transform());
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error, "own child"), 1);
}

} // namespace
