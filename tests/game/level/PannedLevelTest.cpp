// The first level is wider than a 16:9 window: a finger sweeping across pans it to the scenery's
// end, a little past it while held, and it settles back on its bound once let go.
#include "game/camera/CameraManned.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Tamboro::ZibboGloomfen {
namespace {

class PannedLevelTest : public testing_support::EngineFixture {
protected:
    PannedLevelTest() : surface(1280, 720), renderer(surface.backend()) { engine().SetDrawer(&renderer); }
    ~PannedLevelTest() override { engine().SetDrawer(nullptr); }

    platform::sdl::OffscreenSurface surface;
    platform::WorldRenderer renderer;
};

// How far apart two frames are: the share of sampled pixels that differ clearly.
float Changed(const platform::Picture& a, const platform::Picture& b) {
    int differ = 0;
    int total = 0;
    for (int y = 0; y < a.height(); y += 8) {
        for (int x = 0; x < a.width(); x += 8) {
            const platform::Color p = a.GetPixel(x, y);
            const platform::Color q = b.GetPixel(x, y);
            differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.15f ? 1 : 0;
            ++total;
        }
    }
    return static_cast<float>(differ) / static_cast<float>(total);
}

TEST_F(PannedLevelTest, ASweepPansTheSceneryToItsEndAndItSettlesOnItsBound) {
    ASSERT_NE(engine().sceneManager().LoadSceneAsync("Level1"), nullptr);
    StepFrames(3);
    auto* camera = CameraManned::MainCamera();
    ASSERT_NE(camera, nullptr);
    const auto before = surface.ReadPixels();
    ASSERT_NE(before, nullptr);
    // Drawn only at both ends: the frames between need no pixels.
    engine().SetDrawer(nullptr);

    // The finger sweeps from the right edge to the left in long strides, past the dead zone.
    TouchDown(0, {1200.0f, 120.0f});
    StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        TouchMove(0, {1200.0f - 110.0f * static_cast<float>(i), 120.0f});
        StepFrames(1);
    }
    StepFrames(10);
    // 25.2 units of scenery in a 19.2 units wide window: 3 units to either side, and the margin
    // while the finger holds it.
    const float held = camera->translationValues.x;
    EXPECT_GT(held, 3.0f);
    EXPECT_LE(held, 3.8f);
    TouchUp(0);
    StepSeconds(1.0f);
    EXPECT_NEAR(camera->translationValues.x, 3.0f, 0.02f);
    EXPECT_NEAR(platform::Camera::main()->transform().position().x, 3.0f, 0.05f);

    engine().SetDrawer(&renderer);
    StepFrames(1);
    const auto after = surface.ReadPixels();
    ASSERT_NE(after, nullptr);
    // The picture moved with the finger: most of it changed, and the sky still fills the top.
    EXPECT_GT(Changed(*before, *after), 0.3f);
    const platform::Color sky = after->GetPixel(640, 700);
    EXPECT_LT(sky.r, 0.35f);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

// The level map keeps its buttons' reach (14.8 units) in view in every window: a sweep moves
// nothing, not even by the elastic margin.
class PannedMapTest : public testing_support::EngineFixture {
protected:
    ~PannedMapTest() override { platform::Screen::SetSize(_before.x, _before.y); }

private:
    glm::ivec2 _before{platform::Screen::width(), platform::Screen::height()};
};

// A window narrower than the map's buttons sees more height instead, so nothing is left to pan to.
TEST_F(PannedMapTest, TheMapShowsEveryButtonAndStandsStillInEveryWindowShape) {
    struct Case {
        int width;
        int height;
        float end;
    };
    for (const Case& c :
         {Case{1280, 720, 0.0f}, Case{1920, 800, 0.0f}, Case{1024, 768, 0.0f}, Case{1280, 1024, 0.0f}}) {
        platform::Screen::SetSize(c.width, c.height);
        ASSERT_NE(engine().sceneManager().LoadSceneAsync("0_Menu_LevelSelection"), nullptr);
        StepFrames(3);
        auto* camera = CameraManned::MainCamera();
        ASSERT_NE(camera, nullptr);
        // Across the sky, from the right towards the left, above every button.
        const float w = static_cast<float>(c.width);
        const float y = static_cast<float>(c.height) * 0.8f;
        TouchDown(0, {w * 0.95f, y});
        StepFrames(1);
        float held = 0.0f;
        for (int i = 1; i <= 10; ++i) {
            TouchMove(0, {w * (0.95f - 0.08f * static_cast<float>(i)), y});
            StepFrames(1);
            held = std::max(held, camera->translationValues.x);
        }
        TouchUp(0);
        StepSeconds(1.0f);
        const std::string window = std::to_string(c.width) + "x" + std::to_string(c.height);
        if (c.end == 0.0f) {
            EXPECT_EQ(held, 0.0f) << window;
        } else {
            EXPECT_GT(held, c.end) << window << ": a little past the end while held";
        }
        EXPECT_NEAR(camera->translationValues.x, c.end, 0.02f) << window;
        EXPECT_EQ(world().activeScene().name(), "0_Menu_LevelSelection") << "no button was pressed";
    }
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
