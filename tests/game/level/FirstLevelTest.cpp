// The first level from the project's own content: drawn, started as a booted level, and tapped.
#include "game/level/BackgroundLoader.h"
#include "game/level/FirstLevelBoot.h"
#include "game/level/LevelManager.h"
#include "game/path/LineFollower.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/object/Transform.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

namespace Tamboro::ZibboGloomfen {
namespace {

class FirstLevelTest : public testing_support::EngineFixture {
protected:
    FirstLevelTest() : surface(1280, 720), renderer(surface.backend()) { engine().SetDrawer(&renderer); }
    ~FirstLevelTest() override { engine().SetDrawer(nullptr); }

    ObjectGhost* Spot(const std::string& name) const {
        for (const auto& spot : manager->objectGhosts()) {
            if (spot && spot->name() == name) {
                return spot.get();
            }
        }
        return nullptr;
    }

    void Boot() { BootFirstLevel(*this, manager, &renderer); }

    platform::sdl::OffscreenSurface surface;
    platform::WorldRenderer renderer;
    LevelManager* manager = nullptr;
};

TEST_F(FirstLevelTest, TheNightSceneIsDrawnWithItsSixSpots) {
    Boot();
    StepFrames(1);
    EXPECT_EQ(manager->TotalGhosts(), 6) << "three pairs to start with";
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
    const auto frame = surface.ReadPixels();
    ASSERT_NE(frame, nullptr);
    // The moon's cream at its centre (world (1.9, 3.5), 66.7 pixels a unit from the middle).
    const platform::Color moon = frame->GetPixel(767, 593);
    EXPECT_GT(moon.r, 0.9f);
    EXPECT_GT(moon.g, 0.85f);
    const platform::Color sky = frame->GetPixel(20, 700);
    EXPECT_LT(sky.r, 0.3f);
    EXPECT_GT(sky.b, sky.r);
}

TEST_F(FirstLevelTest, ATapOnTheWellRevealsItsGhostAndTheFirstStepSendsTheWalker) {
    Boot();
    StepFrames(2);
    ObjectGhost* well = Spot("Well");
    ASSERT_NE(well, nullptr);
    const glm::vec3 screen = platform::Camera::main()->WorldToScreenPoint(well->transform().position());
    Click({screen.x, screen.y});
    StepFrames(3);
    EXPECT_TRUE(well->triggered());
    Ghost* ghost = well->GetGhost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->sceneObject().activeInHierarchy());
    EXPECT_EQ(manager->lastSelected().get(), well);
    EXPECT_TRUE(manager->progression[0].Triggered());
    EXPECT_FALSE(manager->lineEnded()) << "the walker is on its way";
    StepSeconds(1.0f);
    ghost = well->GetGhost();
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(ghost->Ready()) << "the reveal animation reported its end";
}

// Sorted by where their feet are: the walker goes behind the haystack when it stands above the
// haystack's foot, in front of it below, and always in front of the fence behind the yard.
TEST_F(FirstLevelTest, TheWalkerIsDrawnBehindOrInFrontOfScenerySortedByItsHeight) {
    Boot();
    Utils::LineFollower* follower = nullptr;
    for (Utils::LineFollower* found : platform::FindObjectsOfType<Utils::LineFollower>(true)) {
        if (found->name() == "Walker") {
            follower = found;
        }
    }
    ASSERT_NE(follower, nullptr);
    platform::SceneObject& walker = follower->sceneObject();
    const auto* picture = walker.GetComponent<platform::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    walker.SetActive(true);
    follower->SetEnabled(false);
    // The haystack hides nothing now; it is still sorted as the spots are.
    platform::SceneObject* haystack = nullptr;
    for (platform::SceneObject* root : world().activeScene().GetRootGameObjects()) {
        haystack = root->name() == "Haystack" ? root : haystack;
    }
    ASSERT_NE(haystack, nullptr);
    const glm::vec3 stack = haystack->transform().position();
    // The fence's middle rail left of the tombstone, clear of the spots.
    const glm::vec3 fence(-6.5f, -2.5f, 0.0f);
    // Half the heights: the haystack's picture is 240 pixels high, the walker's 300 at 0.7.
    const float stackFeet = stack.y - 1.2f;
    const float walkerHalf = 1.05f;

    const auto colourAt = [&](glm::vec3 place, const glm::vec3* walkerAt) {
        walker.SetActive(walkerAt != nullptr);
        if (walkerAt != nullptr) {
            walker.transform().SetPosition(*walkerAt);
        }
        StepFrames(2);
        const glm::vec3 screen = platform::Camera::main()->WorldToScreenPoint(place);
        const auto frame = surface.ReadPixels();
        return frame != nullptr ? frame->GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y))
                                : platform::Color{};
    };
    const auto differs = [](const platform::Color& a, const platform::Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.15f;
    };
    const platform::Color hay = colourAt(stack, nullptr);
    const platform::Color yard = colourAt(fence, nullptr);

    const glm::vec3 above(stack.x, stackFeet + 0.4f + walkerHalf, 0.0f);
    const glm::vec3 below(stack.x, stackFeet - 0.4f + walkerHalf, 0.0f);
    EXPECT_FALSE(differs(colourAt(stack, &above), hay)) << "behind the haystack";
    const int behindOrder = picture->sortingOrder;
    EXPECT_TRUE(differs(colourAt(stack, &below), hay)) << "in front of the haystack";
    EXPECT_GT(picture->sortingOrder, behindOrder);
    const glm::vec3 atFence(fence.x, fence.y, 0.0f);
    EXPECT_TRUE(differs(colourAt(fence, &atFence), yard)) << "in front of the fence";
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
