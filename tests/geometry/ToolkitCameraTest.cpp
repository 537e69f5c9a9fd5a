/*
 * Checks where a camera ends up when it circles or pans around a target, how bounds limit the pan,
 * and how one camera passes its values to another. The fixture leaves the camera inactive with
 * quick speeds; a test changes the settings and then calls Run, which activates it and steps
 * enough frames for it to settle. Results are read from the camera's position or from its pan
 * values, which the limit writes back.
 */
#include "geometry/CameraManned.h"
#include "input/InputManager.h"
#include "platform/drawing/Camera.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Tamboro::Tools::CameraManned;
using Tamboro::Tools::Delimitor;

// Two identifiers of the project's table, as giver types.
const char* const GameCamera = "1fce055b-70a3-4ad6-9b56-52163c33c493";
const char* const Narrator = "acc5a876-0832-4b2d-b866-15b10f733297";

class ToolkitCameraTest : public testing_support::EngineFixture {
protected:
    ToolkitCameraTest() {
        platform::SceneObject* object = CreateObject("Camera");
        // Stays inactive until Run, so each test can still change the settings the camera starts
        // with.
        object->SetActive(false);
        object->transform().SetPosition({0, 0, -10});
        view = object->AddComponent<platform::Camera>();
        view->orthographicSize = 5.0f;
        camera = object->AddComponent<CameraManned>();
        target = &CreateObject("Target")->transform();
        target->SetPosition({2, 1, 0});
        bounds = target->sceneObject().AddComponent<Delimitor>();
        // Left, bottom, width and height: x runs from -10 to 10 and y from -5 to 5.
        bounds->bounds = {-10, -5, 20, 10};
        bounds->useElasticity = false;
        camera->targets = {{target, bounds}};
        camera->inputType = CameraManned::InputType::Data;
        // Speeds this high let the camera reach its place within the frames of Run, so tests
        // compare final positions.
        camera->speedTranslation = 1000.0f;
        camera->speedRotation = 1000.0f;
        camera->distance = 10.0f;
        camera->sensibility = 1.0f;
        camera->speedDistanceRotation = false;
        camera->inputGiverType.value = GameCamera;
        camera->targetToReceiveFrom.value = Narrator;
    }
    void Run() {
        camera->sceneObject().SetActive(true);
        StepFrames(30);
    }

    platform::Camera* view = nullptr;
    CameraManned* camera = nullptr;
    platform::Transform* target = nullptr;
    Delimitor* bounds = nullptr;
};

TEST_F(ToolkitCameraTest, BoundByRotationItCirclesTheTargetAndNeverPans) {
    camera->boundBy = CameraManned::BoundType::Rotation;
    camera->targets = {{target, nullptr}};
    // A pan that would show up in the distance if it were applied while bound by rotation.
    camera->translationValues = {4, 4};
    camera->inputAxis = {90, 0, 0};
    Run();
    const glm::vec3 first = camera->transform().position();
    EXPECT_NEAR(glm::distance(first, target->position()), 10.0f, 0.05f) << "whatever the pan";
    StepFrames(30);
    EXPECT_NEAR(glm::distance(camera->transform().position(), target->position()), 10.0f, 0.05f);
    // The distance alone would also hold for a camera standing still, so the movement is checked
    // too.
    EXPECT_GT(glm::distance(camera->transform().position(), first), 1.0f) << "it went round";
}

TEST_F(ToolkitCameraTest, BoundByTranslationWithoutPanningItSitsInFrontOfTheTarget) {
    camera->useTranslation = false;
    camera->useRotation = false;
    // Input that must have no effect, as panning and turning are both off. The camera stays at the
    // target's x and y, 10 units in front: z = 0 - 10.
    camera->inputAxis = {50, 50, 0};
    Run();
    const glm::vec3 at = camera->transform().position();
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    EXPECT_NEAR(at.y, 1.0f, 1e-3f);
    EXPECT_NEAR(at.z, -10.0f, 1e-3f);
}

TEST_F(ToolkitCameraTest, AViewportLimitKeepsTheWholeViewInsideTheBounds) {
    struct Case {
        float viewWidth;
        float asked;
        float pan;
    };
    // Bounds 20 wide: a view 8 wide pans within [-6, 6]; one 30 wide is centred.
    const Case cases[] = {{8, -20, -6}, {8, 20, 6}, {8, 3, 3}, {30, 5, 0}, {30, -5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.viewWidth) + " wide asked " + std::to_string(c.asked));
        // The rectangle is centred on the asked pan, and the answer is the centre allowed: asked
        // -20 with a width of 8 gives -10 + 4 = -6.
        const glm::vec2 pan =
            bounds->Limit(platform::Rect{c.asked - c.viewWidth / 2.0f, -1.0f, c.viewWidth, 2.0f});
        EXPECT_FLOAT_EQ(pan.x, c.pan);
        EXPECT_FLOAT_EQ(pan.y, 0.0f);
    }

    // Through the camera: 10 units high and 16/9 of it wide on the headless screen.
    camera->useRotation = false;
    camera->limitBy = CameraManned::LimitType::Viewport;
    camera->translationValues = {-40, 0};
    Run();
    const float halfWidth = 5.0f * view->aspect();
    // A view wider than the bounds would be centred instead, and the expected value below would
    // not apply. Here the half width is about 5 * 16 / 9 = 8.89, so the pan stops near -1.11.
    ASSERT_LT(halfWidth, 10.0f);
    EXPECT_NEAR(camera->translationValues.x, -10.0f + halfWidth, 1e-3f);
}

TEST_F(ToolkitCameraTest, AGiverDropsGoneReceiversAndFocusPansOnlyWhenBoundByTranslation) {
    camera->useRotation = false;
    Run();
    platform::SceneObject* other = CreateObject("Listener");
    other->SetActive(false);
    auto* listener = other->AddComponent<CameraManned>();
    listener->inputType = CameraManned::InputType::Data;
    // The two identifiers are the camera's swapped round, so the listener receives from the camera
    // under test.
    listener->targetToReceiveFrom.value = GameCamera;
    listener->inputGiverType.value = Narrator;
    listener->targets = {{target, nullptr}};
    other->SetActive(true);
    StepFrames(2);
    ASSERT_EQ(camera->Receivers().size(), 1u);
    // The giver's pan arrives as the receiver's input, with 0 for the third axis.
    EXPECT_EQ(listener->inputAxis, glm::vec3(camera->translationValues, 0.0f));
    world().Destroy(other);
    StepFrames(2);
    EXPECT_TRUE(camera->Receivers().empty());

    platform::SceneObject* spot = CreateObject("Spot");
    // Placed relative to the camera, so the expected change of pan is exactly this offset.
    spot->transform().SetPosition(camera->transform().position() + glm::vec3(3, -2, 0));
    const glm::vec2 before = camera->translationValues;
    camera->boundBy = CameraManned::BoundType::Rotation;
    camera->Focus(&spot->transform());
    // No frame is stepped between these calls, so a change of the pan could come only from Focus
    // itself.
    EXPECT_EQ(camera->translationValues, before);
    camera->boundBy = CameraManned::BoundType::Translation;
    camera->Focus(&spot->transform());
    EXPECT_EQ(camera->translationValues, before + glm::vec2(3, -2));
}

} // namespace
