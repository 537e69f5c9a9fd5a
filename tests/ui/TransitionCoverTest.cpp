// The game's own cover, from the project's content, drawn over a plain green scene and over the
// menu; the pictures of it half way and closed are left in the build folder of the tests.
#include "gate/ParentalCheckManager.h"
#include "input/Exit.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Picture.h"
#include "platform/drawing/Texture.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/EventSystem.h"
#include "support/EngineFixture.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/transition/Transition.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Tamboro::Tools::Transition;

// The scene is pure green (0, 1, 0), so these limits accept only pixels that are still almost
// wholly scene. A pixel half covered by white would have red and blue near 0.5 and counts as
// covered.
bool IsScene(const platform::Color& color) {
    return color.g > 0.9f && color.r < 0.1f && color.b < 0.1f;
}

void Save(const platform::Picture& frame, const std::string& name) {
    const auto png = frame.EncodePng();
    EXPECT_TRUE(png.has_value());
    std::ofstream(std::filesystem::path(GLOOMFEN_TEST_OUTPUT_DIR) / name, std::ios::binary) << *png;
}

class TransitionCoverTest : public testing_support::EngineFixture {
protected:
    void Draw(int width, int height) {
        // The renderer is built on the surface's backend, so the surface has to exist first. The
        // test of the aspects calls this once per screen size, each time with a new surface and
        // renderer.
        _surface = std::make_unique<platform::sdl::OffscreenSurface>(width, height);
        _renderer = std::make_unique<platform::WorldRenderer>(_surface->backend());
        auto* camera = CreateObject("Main Camera")->AddComponent<platform::Camera>();
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        // The camera's background is the whole scene here, so a pixel that is not this green was
        // painted by the cover.
        camera->backgroundColor = platform::Color{0.0f, 1.0f, 0.0f, 1.0f};
        transition = Transition::Instance();
        ASSERT_NE(transition, nullptr);
        ASSERT_NE(transition->watchedAnimator(), nullptr);
    }
    // A destructor's body runs before the members are destroyed, so the engine lets go of the
    // renderer while it still exists.
    ~TransitionCoverTest() override { engine().SetDrawer(nullptr); }

    /// Runs the next frame, drawn. Only the frames looked at are drawn, the cover's pictures
    /// being large.
    std::shared_ptr<platform::Picture> Snap() {
        // Taking a picture moves the game on by one frame. The drawer is removed again afterwards,
        // so a following StepSeconds runs undrawn until the next call.
        engine().SetDrawer(_renderer.get());
        StepFrames(1);
        engine().SetDrawer(nullptr);
        return _surface->ReadPixels();
    }

    /// Of a 9 by 9 grid over the next frame, the points that show the scene.
    int SceneShowing(const std::string& saveAs = "") {
        const auto frame = Snap();
        if (!saveAs.empty()) {
            Save(*frame, saveAs);
        }
        int showing = 0;
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                // The grid includes the outermost pixels: at a width of 1280, i = 0, 4 and 8 give
                // x = 0, 639 and 1279. A full count is 9 x 9 = 81, and 0 means that even the
                // corners are covered.
                const int x = (frame->width() - 1) * i / 8;
                const int y = (frame->height() - 1) * j / 8;
                showing += IsScene(frame->GetPixel(x, y)) ? 1 : 0;
            }
        }
        return showing;
    }

    /// From now on every frame is drawn.
    void DrawEveryFrame() { engine().SetDrawer(_renderer.get()); }

    // Not owned. It is null until Draw has fetched it, so a test calls Draw before anything else.
    Transition* transition = nullptr;

private:
    // Members are destroyed in reverse order of declaration, so the renderer goes before the
    // surface whose backend it draws to.
    std::unique_ptr<platform::sdl::OffscreenSurface> _surface;
    std::unique_ptr<platform::WorldRenderer> _renderer;
};

TEST_F(TransitionCoverTest, TheCloudsDriftInHalfWayAndCoverEveryAspect) {
    struct Case {
        int width;
        int height;
    };
    // The engine is not restarted between the sizes. Each pass therefore ends by checking that the
    // cover has opened and is no longer loading, which is the state the next pass starts from.
    for (const Case c : {Case{1280, 720}, Case{720, 1280}, Case{2400, 1000}}) {
        Draw(c.width, c.height);
        EXPECT_EQ(SceneShowing(), 81) << "nothing covers the scene before the transition";
        transition->InOutTransition(nullptr, 4.0f, nullptr);
        StepSeconds(0.5f);
        // Coming in from the sides, the clouds reach a narrow portrait screen later.
        if (c.width > c.height) {
            // Only the 1280 x 720 picture is saved. An empty name makes SceneShowing count without
            // writing a file.
            const int halfWay = SceneShowing(c.width == 1280 ? "transition-clouds-half.png" : "");
            EXPECT_GT(halfWay, 0) << c.width << "x" << c.height;
            EXPECT_LT(halfWay, 81) << c.width << "x" << c.height;
        }
        // About 1.5 seconds after the start, the 0.5 above plus this one, the cover has to be shut
        // on all three shapes. The next step goes to about 5.5 seconds, by when it has to be open
        // again.
        StepSeconds(1.0f);
        EXPECT_EQ(SceneShowing(), 0) << c.width << "x" << c.height;
        StepSeconds(4.0f);
        EXPECT_EQ(SceneShowing(), 81) << c.width << "x" << c.height;
        EXPECT_FALSE(transition->loading());
    }
}

TEST_F(TransitionCoverTest, TheSecondVariantIsTheMoonsSleepyEye) {
    Draw(1280, 720);
    // The variant is chosen before the transition starts, as in the other tests that name one.
    // Index 0 is the clouds and index 1 the eye.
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

TEST_F(TransitionCoverTest, TheCoversPicturesGoSoonAfterItOpens) {
    Draw(320, 180);
    // The test relies on Load handing out the very texture objects the cover draws. With separate
    // copies, the sizes counted below would not change as the cover comes and goes.
    const platform::Texture* left = platform::Texture::Load("sprites/transition/clouds_left.svg");
    const platform::Texture* right = platform::Texture::Load("sprites/transition/clouds_right.svg");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    transition->InOutTransition(nullptr, 1.0f, nullptr);
    // Sizes are kept because a texture is drawn, so this test draws all frames from here on
    // instead of single ones. The drawer stays attached to the end, since the wait after opening
    // is measured in passes.
    DrawEveryFrame();
    StepSeconds(0.6f);
    EXPECT_GT(left->sizesKept() + right->sizesKept(), 0u);
    // The limit of 1000 frames keeps a cover that never opens from hanging the test; the assertion
    // after the loop then reports it.
    for (int frame = 0; frame < 1000 && transition->loading(); ++frame) {
        StepFrames(1);
    }
    ASSERT_FALSE(transition->loading());
    // One frame more than the number of undrawn passes, so that the limit has been passed when the
    // sizes are counted.
    StepFrames(static_cast<int>(platform::Texture::LargeUndrawnPasses) + 1);
    EXPECT_EQ(left->sizesKept() + right->sizesKept(), 0u);
}

/// The menu from the project's content at 1280 x 720, with the cover over it. Each run starts the
/// engine afresh, so runs that differ only in what the interface shows meet the cover at the same
/// place and can be compared pixel for pixel.
class CoverOverMenuTest : public testing_support::EngineFixture {
protected:
    // The numeric value appears in the failure message of the closed cover: 1 is the menu, 2 the
    // menu with the gate, 3 the menu with the focus ring. NoInterface supplies the reference
    // pictures.
    enum class Shown { NoInterface, Menu, MenuAndGate, MenuAndFocusRing };

    ~CoverOverMenuTest() override { engine().SetDrawer(nullptr); }

    /// Loads the menu and shows what is asked; the frame it draws is kept as `plain`.
    void Open(Shown shown) {
        // The drawer is detached first, because the old renderer is replaced further down and the
        // restarted engine must not draw with it.
        engine().SetDrawer(nullptr);
        RestartEngine();
        _surface = std::make_unique<platform::sdl::OffscreenSurface>(1280, 720);
        _renderer = std::make_unique<platform::WorldRenderer>(_surface->backend());
        ASSERT_NE(engine().sceneManager().LoadSceneAsync("Menu"), nullptr);
        StepFrames(2);
        menu = nullptr;
        // Found anew on each call, since the restart leaves the earlier pointer behind. If several
        // roots had this name, the last one would be taken.
        for (platform::SceneObject* root : world().activeScene().GetRootGameObjects()) {
            menu = root->name() == "Menu Canvas" ? root : menu;
        }
        ASSERT_NE(menu, nullptr);
        if (shown == Shown::NoInterface) {
            menu->SetActive(false);
        }
        // Taken before the focus ring or the gate is brought up, so for those two states `plain`
        // holds the menu without them.
        plain = Snap();
        if (shown == Shown::MenuAndFocusRing) {
            // Moving the focus by key brings up the ring. Press and release get a frame each, so
            // that the engine sees both.
            KeyDown(platform::Key::Right);
            StepFrames(1);
            KeyUp(platform::Key::Right);
            StepFrames(1);
            ASSERT_NE(platform::EventSystem::current()->focusRingTarget(), nullptr);
        }
        if (shown == Shown::MenuAndGate) {
            Tap(Centre("Information Button"));
            StepSeconds(0.6f);
            ASSERT_TRUE(Tamboro::Tools::ParentalCheckManager::Instance()->shown());
        }
        transition = Tamboro::Tools::Transition::Instance();
        ASSERT_NE(transition, nullptr);
    }

    /// The frame `seconds` after a cover of that variant began to close over what `Open` showed.
    std::shared_ptr<platform::Picture> Covered(Shown shown, int variant, float seconds) {
        Open(shown);
        // A fatal assertion ends only the function it stands in, here Open. A transition that is
        // still null becomes a null picture, which the tests assert on before they compare pixels.
        if (transition == nullptr) {
            return nullptr;
        }
        transition->SetTransition(variant);
        transition->InOutTransition(nullptr, 4.0f, nullptr);
        StepSeconds(seconds);
        // The picture comes from the frame after `seconds`. That holds equally for all states, so
        // two runs of one variant and time can be compared.
        return Snap();
    }

    std::shared_ptr<platform::Picture> Snap() {
        engine().SetDrawer(_renderer.get());
        StepFrames(1);
        engine().SetDrawer(nullptr);
        return _surface->ReadPixels();
    }

    // The path starts at the menu canvas, so Open has to have succeeded. A path that finds nothing
    // fails the test and yields the point (0, 0).
    glm::vec2 Centre(const std::string& path) {
        platform::Transform* found = menu->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        if (found == nullptr) {
            return {};
        }
        return platform::CanvasRenderer::ScreenBounds(*menu->GetComponent<platform::Canvas>(),
                                                      found->sceneObject())
            .center();
    }

    static platform::Color At(const platform::Picture& frame, glm::vec2 screen) {
        // Screen points count y from the bottom, picture rows from the top. In a picture 720 high,
        // y = 715 is row 720 - 1 - 715 = 4, close to the upper edge.
        return frame.GetPixel(static_cast<int>(screen.x), frame.height() - 1 - static_cast<int>(screen.y));
    }

    // Compares four bytes at a time, so a pixel counts once however many of its channels differ.
    // Both pictures must have the same size, as the loop follows the first one's length.
    static int Differing(const platform::Picture& a, const platform::Picture& b) {
        int count = 0;
        for (std::size_t i = 0; i < a.pixels().size(); i += 4) {
            count += std::memcmp(&a.pixels()[i], &b.pixels()[i], 4) != 0 ? 1 : 0;
        }
        return count;
    }

    platform::SceneObject* menu = nullptr;
    Tamboro::Tools::Transition* transition = nullptr;
    std::shared_ptr<platform::Picture> plain;

private:
    std::unique_ptr<platform::sdl::OffscreenSurface> _surface;
    std::unique_ptr<platform::WorldRenderer> _renderer;
};

TEST_F(CoverOverMenuTest, AClosedCoverHidesTheMenuAndTheGateAndAHalfClosedOneShowsBoth) {
    struct Case {
        int variant;
        float halfWay;
        float closed;
        const char* name;
        /// A point the cover reaches by half way: the clouds come in from the sides, the lids
        /// from the top and the bottom.
        glm::vec2 coveredEarly;
    };
    for (const Case c :
         {Case{0, 0.5f, 1.5f, "clouds", {4.0f, 360.0f}}, Case{1, 0.6f, 1.6f, "eye", {640.0f, 715.0f}}}) {
        SCOPED_TRACE(c.name);
        // The reference for the closed cover: the same moment without any interface. A state that
        // matches it in every pixel has nothing showing through.
        const auto bare = Covered(Shown::NoInterface, c.variant, c.closed);
        ASSERT_NE(bare, nullptr);
        for (const Shown shown : {Shown::Menu, Shown::MenuAndGate, Shown::MenuAndFocusRing}) {
            const auto closed = Covered(shown, c.variant, c.closed);
            ASSERT_NE(closed, nullptr);
            if (shown == Shown::Menu) {
                Save(*closed, std::string("cover-menu-") + c.name + "-closed.png");
            }
            EXPECT_EQ(Differing(*closed, *bare), 0)
                << "the interface shows through the closed cover (case " << static_cast<int>(shown) << ")";
        }

        const auto bareHalf = Covered(Shown::NoInterface, c.variant, c.halfWay);
        ASSERT_NE(bareHalf, nullptr);
        // Opened after the picture without interface on purpose: each Open replaces `plain` and
        // `menu`, and the checks below need those of the visible menu.
        const auto half = Covered(Shown::Menu, c.variant, c.halfWay);
        ASSERT_NE(half, nullptr);
        Save(*half, std::string("cover-menu-") + c.name + "-half.png");
        // The play button is still whole in the middle, and the cover is over the menu at its edge.
        const glm::vec2 play = Centre("Play");
        EXPECT_EQ(At(*half, play), At(*plain, play));
        // Of 1280 x 720 = 921600 pixels, more than 1000 must differ between the runs with and
        // without the menu, so the menu is still visible beside the cover.
        EXPECT_GT(Differing(*half, *bareHalf), 1000);
        // Two checks belong together at this point: the same colour with and without the menu
        // shows that the menu is hidden there, and a colour other than the plain menu's shows that
        // the cover is there.
        EXPECT_EQ(At(*half, c.coveredEarly), At(*bareHalf, c.coveredEarly));
        EXPECT_NE(At(*half, c.coveredEarly), At(*plain, c.coveredEarly));
        EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
    }
}

TEST_F(CoverOverMenuTest, TapsOnTheMenuUnderTheClosedCoverDoNothing) {
    Open(Shown::Menu);
    ASSERT_NE(transition, nullptr);
    Tamboro::Tools::SettingsMenu* settings = Tamboro::Tools::SettingsMenu::Instance();
    ASSERT_NE(settings, nullptr);
    // The place is looked up once and tapped twice. The second tap, which opens the settings,
    // proves that the first one was aimed at the button and was stopped by the cover.
    const glm::vec2 button = Centre("Settings Button");
    transition->InOutTransition(nullptr, 4.0f, nullptr);
    StepSeconds(1.5f);
    Tap(button);
    EXPECT_FALSE(settings->shown());
    EXPECT_TRUE(platform::EventSystem::current()->IsPointerOverGameObject(-1));
    StepSeconds(4.0f);
    ASSERT_FALSE(transition->loading());
    Tap(button);
    EXPECT_TRUE(settings->shown());
}

TEST_F(CoverOverMenuTest, KeysUnderTheCoverReachNothingAndTheFocusComesBackWhenItOpens) {
    Open(Shown::Menu);
    ASSERT_NE(transition, nullptr);
    platform::SceneObject& play = menu->transform().Find("Play")->sceneObject();
    int presses = 0;
    play.GetComponent<platform::Button>()->onClick.AddListener([&] { ++presses; });
    platform::EventSystem* events = platform::EventSystem::current();
    // With the play button selected, Return and Space would press it, so a count that stays at 0
    // shows that the keys were held back.
    events->SetSelectedGameObject(&play);
    auto press = [&](platform::Key key) {
        KeyDown(key);
        StepFrames(1);
        KeyUp(key);
        StepFrames(1);
    };
    auto everyKey = [&] {
        for (const platform::Key key :
             {platform::Key::Return, platform::Key::Space, platform::Key::Escape, platform::Key::Right}) {
            press(key);
        }
        // A gamepad's B.
        input().Push({platform::InputEvent::Kind::Cancel, 0, {}, platform::Key::Unknown});
        StepFrames(1);
        Tap(Centre("Settings Button"));
    };

    transition->InOutTransition(nullptr, 4.0f, nullptr);
    const double start = platform::Time::time();
    struct Phase {
        float at;
        const char* name;
    };
    for (const Phase phase : {Phase{0.4f, "closing"}, Phase{1.8f, "closed"}, Phase{4.3f, "opening"}}) {
        SCOPED_TRACE(phase.name);
        // The phases are times since the start, and the keys of the previous phase use up frames
        // themselves. If 0.6 seconds have passed, reaching 1.8 takes a step of 1.2.
        StepSeconds(phase.at - static_cast<float>(platform::Time::time() - start));
        everyKey();
        EXPECT_TRUE(transition->loading());
        EXPECT_EQ(presses, 0);
        // The Right key would move the focus and Escape or Cancel could leave the menu, so the
        // unchanged selection and the missing quit request cover those keys.
        EXPECT_EQ(events->currentSelectedGameObject(), &play);
        EXPECT_FALSE(engine().quitRequested());
    }
    StepSeconds(2.0f);
    ASSERT_FALSE(transition->loading());

    // Open again: the focus is where it was, and the keys work.
    EXPECT_EQ(events->currentSelectedGameObject(), &play);
    press(platform::Key::Return);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(events->focusRingTarget(), &play);
    ASSERT_TRUE(transition->loading()) << "the play button starts the way to the level map";
    // The press that worked has started a transition of its own, so these keys meet a closing
    // cover again and the count must stay at 1.
    press(platform::Key::Space);
    press(platform::Key::Return);
    EXPECT_EQ(presses, 1) << "a second press under the closing cover";
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

TEST_F(CoverOverMenuTest, TheBackKeyActsOnlyOnceTheCoverIsOpen) {
    Open(Shown::Menu);
    ASSERT_NE(transition, nullptr);
    // Called for its effect, the result being unused: Exit has to be there before the key is
    // tried, or the missing quit request would prove nothing.
    Tamboro::Tools::Exit::Instance();
    transition->InOutTransition(nullptr, 3.0f, nullptr);
    StepSeconds(1.5f);
    KeyDown(platform::Key::Escape);
    StepFrames(1);
    KeyUp(platform::Key::Escape);
    StepFrames(1);
    EXPECT_FALSE(engine().quitRequested());
    // Brings the time to about 4.5 seconds after the start. The same key then opens the Leave
    // panel, which shows that it was the cover that held it back before.
    StepSeconds(3.0f);
    ASSERT_FALSE(transition->loading());
    KeyDown(platform::Key::Escape);
    StepFrames(1);
    EXPECT_FALSE(engine().quitRequested()) << "the menu's back key first asks";
    EXPECT_TRUE(menu->transform().Find("Leave")->sceneObject().activeSelf());
}

} // namespace
