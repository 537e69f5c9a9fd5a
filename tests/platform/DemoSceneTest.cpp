// The boot scene of the build list, from the project's own content: drawn, and pressed.
#include "DrawingTestSupport.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/scene/SceneManager.h"
#include "platform/window/sdl/SdlWindow.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class DemoSceneTest : public testing_support::EngineFixture {
protected:
    DemoSceneTest() : surface(1280, 720), renderer(surface.backend()) { engine().SetDrawer(&renderer); }
    ~DemoSceneTest() override { engine().SetDrawer(nullptr); }

    sdl::OffscreenSurface surface;
    WorldRenderer renderer;
};

TEST_F(DemoSceneTest, BootsDrawsTheNightAndLogsAPressOnThePumpkin) {
    ASSERT_NE(engine().sceneManager().LoadSceneAsync("Demo"), nullptr);
    StepFrames(2);
    EXPECT_EQ(world().activeScene().name(), "Demo");
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
    const auto frame = surface.ReadPixels();
    ASSERT_NE(frame, nullptr);
    // The moon's cream at its centre (world (1.9, 3.5): 66.7 pixels a unit from the middle).
    const Color moon = frame->GetPixel(767, 593);
    EXPECT_GT(moon.r, 0.9f);
    EXPECT_GT(moon.g, 0.85f);
    // The night sky near the top left corner is dark blue.
    const Color sky = frame->GetPixel(20, 700);
    EXPECT_LT(sky.r, 0.3f);
    EXPECT_GT(sky.b, sky.r);

    Click({900.0f, 300.0f});
    StepFrames(2);
    EXPECT_FALSE(log().Contains("The pumpkin was pressed"));
    Click({573.0f, 133.0f});
    StepFrames(2);
    EXPECT_TRUE(log().Contains("The pumpkin was pressed"));
}

// The play command's path: SDL's own click events on a window reach the pumpkin.
TEST_F(DemoSceneTest, AClickInTheWindowLogsThePress) {
    testing_support::UseWindowWithoutDisplay();
    sdl::SdlWindow window("Gloomfen", 1280, 720);
    ASSERT_TRUE(window.ok());
    WorldRenderer shown(window.backend());
    engine().SetDrawer(&shown);
    ASSERT_NE(engine().sceneManager().LoadSceneAsync("Demo"), nullptr);
    const auto frame = [&] {
        EXPECT_TRUE(window.PumpEvents(input()));
        StepFrames(1);
    };
    frame();
    frame();
    // Window points count from the top left: the pumpkin is at (573, 720 - 133).
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = 573;
        event.button.y = 587;
        SDL_PushEvent(&event);
        frame();
    }
    engine().SetDrawer(nullptr);
    EXPECT_TRUE(log().Contains("The pumpkin was pressed"));
}

} // namespace
