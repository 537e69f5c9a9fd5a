// The first level is wider than a 16:9 window: a finger sweeping across pans it to the scenery's
// end, a little past it while held, and it settles back on its bound once let go.
#include "game/camera/CameraManned.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

#include <cmath>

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

} // namespace
} // namespace Tamboro::ZibboGloomfen
