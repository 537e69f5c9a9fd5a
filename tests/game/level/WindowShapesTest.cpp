// Every level and the map in every window shape from 5:4 to 21:9: each spot, level button and
// the home button lies whole inside the window, and scenery reaches every edge. The pictures are
// left in the tests' build folder.
#include "game/level/ButtonStoryStatus.h"
#include "game/level/ObjectGhost.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Picture.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

#include <cmath>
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

    struct Edge {
        const char* name;
    };

    // The window's edges that show nothing but the camera's clear colour: where no scenery was
    // drawn. A sky's gradient or any art makes a column of many colours; the top is left out, as
    // the sky's top is the clear colour itself.
    static std::vector<Edge> Bars(const platform::Picture& frame, const platform::Color& clear) {
        const auto bare = [&](int x0, int y0, int dx, int dy, int count) {
            for (int i = 0; i < count; ++i) {
                const platform::Color seen = frame.GetPixel(x0 + i * dx, y0 + i * dy);
                if (std::abs(seen.r - clear.r) > 0.01f || std::abs(seen.g - clear.g) > 0.01f ||
                    std::abs(seen.b - clear.b) > 0.01f) {
                    return false;
                }
            }
            return true;
        };
        const int w = frame.width();
        const int h = frame.height();
        std::vector<Edge> bars;
        if (bare(0, 0, 0, 1, h)) {
            bars.push_back({"left"});
        }
        if (bare(w - 1, 0, 0, 1, h)) {
            bars.push_back({"right"});
        }
        if (bare(0, 0, 1, 0, w)) {
            bars.push_back({"bottom"});
        }
        return bars;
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
    // The menu and the end have nothing to tap in the world, but scenery of their own.
    const struct {
        const char* name;
        std::size_t targets;
    } scenes[] = {{"Menu", 0},   {"0_Menu_LevelSelection", 6},
                  {"End", 0},    {"Level1", 6},
                  {"Level2", 6}, {"Level3", 6},
                  {"Level4", 6}, {"Level5", 6},
                  {"Level6", 6}, {"Level7", 6}};
    for (const Shape& shape : shapes) {
        platform::Screen::SetSize(shape.width, shape.height);
        platform::sdl::OffscreenSurface surface(shape.width, shape.height);
        ASSERT_TRUE(surface.ok());
        platform::WorldRenderer renderer(surface.backend());
        for (const auto& [scene, least] : scenes) {
            SCOPED_TRACE(std::string(scene) + " at " + shape.name);
            ASSERT_NE(engine().sceneManager().LoadSceneAsync(scene), nullptr);
            StepFrames(3);
            const platform::Camera* camera = platform::Camera::main();
            ASSERT_NE(camera, nullptr);
            const auto targets = Targets();
            EXPECT_GE(targets.size(), least);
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
            for (const Edge& edge : Bars(*frame, camera->backgroundColor)) {
                ADD_FAILURE() << "the camera's background shows as a bar along the " << edge.name
                              << " edge: the scenery ends short of it";
            }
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
