#include "DrawingTestSupport.h"
#include "platform/drawing/TextLabel.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/window/headless/OffscreenWindow.h"
#include "platform/window/sdl/SdlWindow.h"
#include "support/EngineFixture.h"

using namespace platform;
using testing_support::DrawingKit;

namespace {

using WindowMatchTest = testing_support::EngineFixture;

std::shared_ptr<Picture> DrawOnce(Engine& engine, Window& window) {
    WorldRenderer renderer(window.backend());
    engine.SetDrawer(&renderer);
    window.CaptureNextFrame();
    engine.Tick();
    engine.SetDrawer(nullptr);
    return window.TakeCapture();
}

void ExpectSamePixels(Engine& engine, const char* driver);

// A window without a display (SDL's offscreen video driver) and the headless surface draw the
// same frame to the same pixels.
TEST_F(WindowMatchTest, WindowAndHeadlessSurfaceShowTheSamePixels) {
    testing_support::UseWindowWithoutDisplay();
    DrawingKit kit;
    DrawingKit::AddCamera(*CreateObject("Camera"), 5.0f, {0.1f, 0.1f, 0.3f, 1.0f});
    DrawingKit::AddSprite(*CreateObject("a"),
                          kit.SpriteOf(kit.SplitTexture(16, 16, {1, 0, 0, 1}, {0, 1, 0, 0.5f})),
                          {-2.0f, 0.5f, 0.0f}, 1);
    auto* tilted = DrawingKit::AddSprite(
        *CreateObject("b"), kit.SpriteOf(kit.SolidTexture(8, 8, {1, 1, 0, 1}), 4.0f), {-1.5f, 0.0f, 0.0f});
    tilted->transform().SetEulerAngles({0.0f, 0.0f, 30.0f});
    auto* label = CreateObject("Label")->AddComponent<TextLabel>();
    label->text = "Gloomfen";
    label->fontSize = 24;
    label->pixelsPerUnit = 12.0f;

    // The renderer the window takes, then GL named outright (kept even when it draws on the CPU).
    for (const char* driver : {"", "opengl"}) {
        SCOPED_TRACE(*driver != '\0' ? driver : "the window's choice");
        ExpectSamePixels(engine(), driver);
    }
}

void ExpectSamePixels(Engine& engine, const char* driver) {
    if (*driver != '\0') {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    }
    sdl::SdlWindow window("match", 320, 180);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    ASSERT_TRUE(window.ok());
    headless::OffscreenWindow headless(320, 180);
    const auto fromWindow = DrawOnce(engine, window);
    const auto fromSurface = DrawOnce(engine, headless);
    ASSERT_NE(fromWindow, nullptr);
    ASSERT_NE(fromSurface, nullptr);
    ASSERT_EQ(fromWindow->width(), fromSurface->width());
    ASSERT_EQ(fromWindow->height(), fromSurface->height());
    // A GPU window and the software rasteriser may place an edge a pixel apart and filter a
    // scaled picture differently, so a pixel matches when the other frame has its colour (within
    // 0.1) at the same place or a neighbouring one: the same scene at the same places and colours.
    const auto near = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) <= 0.1f && std::abs(a.g - b.g) <= 0.1f && std::abs(a.b - b.b) <= 0.1f;
    };
    int different = 0;
    for (int y = 0; y < fromWindow->height(); ++y) {
        for (int x = 0; x < fromWindow->width(); ++x) {
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    matched = near(fromWindow->GetPixel(x, y), fromSurface->GetPixel(x + dx, y + dy));
                }
            }
            different += matched ? 0 : 1;
        }
    }
    // Edges of rotated pictures, and pictures placed between pixels, may still fall either way.
    EXPECT_LE(different, fromWindow->width() * fromWindow->height() / 200);
}

} // namespace
