// The game's own cover, from the project's content, drawn over a plain green scene; the
// pictures of it half way and closed are left in the build folder of the tests.
#include "platform/drawing/Camera.h"
#include "platform/drawing/Picture.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Tamboro::Tools::Transition;

bool IsScene(const platform::Color& color) {
    return color.g > 0.9f && color.r < 0.1f && color.b < 0.1f;
}

class TransitionCoverTest : public testing_support::EngineFixture {
protected:
    void Draw(int width, int height) {
        _surface = std::make_unique<platform::sdl::OffscreenSurface>(width, height);
        _renderer = std::make_unique<platform::WorldRenderer>(_surface->backend());
        auto* camera = CreateObject("Main Camera")->AddComponent<platform::Camera>();
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera->backgroundColor = platform::Color{0.0f, 1.0f, 0.0f, 1.0f};
        transition = Transition::Instance();
        ASSERT_NE(transition, nullptr);
        ASSERT_NE(transition->watchedAnimator(), nullptr);
    }
    ~TransitionCoverTest() override { engine().SetDrawer(nullptr); }

    /// Runs the next frame, drawn. Only the frames looked at are drawn, the cover's pictures
    /// being large.
    std::shared_ptr<platform::Picture> Snap() {
        engine().SetDrawer(_renderer.get());
        StepFrames(1);
        engine().SetDrawer(nullptr);
        return _surface->ReadPixels();
    }

    /// Of a 9 by 9 grid over the next frame, the points that show the scene.
    int SceneShowing(const std::string& saveAs = "") {
        const auto frame = Snap();
        if (!saveAs.empty()) {
            const auto png = frame->EncodePng();
            EXPECT_TRUE(png.has_value());
            std::ofstream(std::filesystem::path(GLOOMFEN_TEST_OUTPUT_DIR) / saveAs, std::ios::binary) << *png;
        }
        int showing = 0;
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                const int x = (frame->width() - 1) * i / 8;
                const int y = (frame->height() - 1) * j / 8;
                showing += IsScene(frame->GetPixel(x, y)) ? 1 : 0;
            }
        }
        return showing;
    }

    Transition* transition = nullptr;

private:
    std::unique_ptr<platform::sdl::OffscreenSurface> _surface;
    std::unique_ptr<platform::WorldRenderer> _renderer;
};

TEST_F(TransitionCoverTest, TheCloudsDriftInHalfWayAndCoverEveryAspect) {
    struct Case {
        int width;
        int height;
    };
    for (const Case c : {Case{1280, 720}, Case{720, 1280}, Case{2400, 1000}}) {
        Draw(c.width, c.height);
        EXPECT_EQ(SceneShowing(), 81) << "nothing covers the scene before the transition";
        transition->InOutTransition(nullptr, 4.0f, nullptr);
        StepSeconds(0.5f);
        // Coming in from the sides, the clouds reach a narrow portrait screen later.
        if (c.width > c.height) {
            const int halfWay = SceneShowing(c.width == 1280 ? "transition-clouds-half.png" : "");
            EXPECT_GT(halfWay, 0) << c.width << "x" << c.height;
            EXPECT_LT(halfWay, 81) << c.width << "x" << c.height;
        }
        StepSeconds(1.0f);
        EXPECT_EQ(SceneShowing(), 0) << c.width << "x" << c.height;
        StepSeconds(4.0f);
        EXPECT_EQ(SceneShowing(), 81) << c.width << "x" << c.height;
        EXPECT_FALSE(transition->loading());
    }
}

TEST_F(TransitionCoverTest, TheSecondVariantIsTheMoonsSleepyEye) {
    Draw(1280, 720);
    transition->SetTransition(1);
    transition->InOutTransition(nullptr, 4.0f, nullptr);
    StepSeconds(0.6f);
    const int halfWay = SceneShowing("transition-eye-half.png");
    EXPECT_GT(halfWay, 0);
    EXPECT_LT(halfWay, 81);
    StepSeconds(1.0f);
    EXPECT_EQ(SceneShowing("transition-eye-closed.png"), 0);
    StepSeconds(4.0f);
    EXPECT_EQ(SceneShowing(), 81);
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

} // namespace
