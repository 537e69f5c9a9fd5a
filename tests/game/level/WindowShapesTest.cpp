// Every level and the map in every window shape from 5:4 to 21:9: each spot, level button and
// the home button lies whole inside the window. The pictures are left in the tests' build folder.
#include "game/level/ButtonStoryStatus.h"
#include "game/level/ObjectGhost.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Tamboro::ZibboGloomfen {
namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};

class WindowShapesTest : public testing_support::EngineFixture {
protected:
    ~WindowShapesTest() override { platform::Screen::SetSize(1280, 720); }

    // What a finger must be able to tap in the scene shown.
    static std::vector<platform::SceneObject*> Targets() {
        std::vector<platform::SceneObject*> targets;
        for (ObjectGhost* spot : platform::FindObjectsOfType<ObjectGhost>()) {
            targets.push_back(&spot->sceneObject());
        }
        for (ButtonStoryStatus* button : platform::FindObjectsOfType<ButtonStoryStatus>()) {
            targets.push_back(&button->sceneObject());
        }
        for (platform::SceneObject* root : platform::World::Current().activeScene().GetRootGameObjects()) {
            if (root->name() == "Home") {
                targets.push_back(root);
            }
        }
        return targets;
    }

    // The corners of the target's tap area on the screen.
    static std::vector<glm::vec2> Corners(const platform::SceneObject& target,
                                          const platform::Camera& camera) {
        glm::vec2 half(0.0f);
        glm::vec2 offset(0.0f);
        if (const auto* box = target.GetComponent<platform::BoxCollider2D>()) {
            half = box->size * 0.5f;
            offset = box->offset;
        } else if (const auto* circle = target.GetComponent<platform::CircleCollider2D>()) {
            half = glm::vec2(circle->radius);
            offset = circle->offset;
        }
        const glm::vec3 scale = target.transform().lossyScale();
        const glm::vec3 at = target.transform().position();
        std::vector<glm::vec2> corners;
        for (const glm::vec2 sign :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(-1, 1), glm::vec2(1, 1)}) {
            const glm::vec2 local = (offset + sign * half) * glm::vec2(scale);
            const glm::vec3 screen = camera.WorldToScreenPoint({at.x + local.x, at.y + local.y, at.z});
            corners.emplace_back(screen.x, screen.y);
        }
        return corners;
    }
};

TEST_F(WindowShapesTest, EverySpotAndButtonLiesInsideTheWindowFromFiveByFourToTwentyOneByNine) {
    const Shape shapes[] = {{"5x4", 1000, 800}, {"4x3", 1024, 768}, {"16x9", 1280, 720}, {"21x9", 1680, 720}};
    const char* scenes[] = {
        "0_Menu_LevelSelection", "Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7"};
    for (const Shape& shape : shapes) {
        platform::Screen::SetSize(shape.width, shape.height);
        platform::sdl::OffscreenSurface surface(shape.width, shape.height);
        ASSERT_TRUE(surface.ok());
        platform::WorldRenderer renderer(surface.backend());
        for (const char* scene : scenes) {
            SCOPED_TRACE(std::string(scene) + " at " + shape.name);
            ASSERT_NE(engine().sceneManager().LoadSceneAsync(scene), nullptr);
            StepFrames(3);
            const platform::Camera* camera = platform::Camera::main();
            ASSERT_NE(camera, nullptr);
            const auto targets = Targets();
            EXPECT_GE(targets.size(), 6u);
            for (const platform::SceneObject* target : targets) {
                for (const glm::vec2 corner : Corners(*target, *camera)) {
                    EXPECT_TRUE(corner.x >= -1.0f && corner.x <= static_cast<float>(shape.width) + 1.0f &&
                                corner.y >= -1.0f && corner.y <= static_cast<float>(shape.height) + 1.0f)
                        << target->name() << " reaches " << corner.x << ", " << corner.y;
                }
            }
            engine().SetDrawer(&renderer);
            StepFrames(1);
            engine().SetDrawer(nullptr);
            const auto frame = surface.ReadPixels();
            ASSERT_NE(frame, nullptr);
            const auto png = frame->EncodePng();
            ASSERT_TRUE(png.has_value());
            std::ofstream(std::filesystem::path(GLOOMFEN_TEST_OUTPUT_DIR) /
                              (std::string("shape_") + scene + "_" + shape.name + ".png"),
                          std::ios::binary)
                << *png;
        }
    }
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
