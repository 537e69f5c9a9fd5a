// The menu scene from the project's content: where its controls land on screens of both shapes,
// how it looks, and what its buttons, its settings pop-up and their sliders do.
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/layout/LogoItem.h"
#include "ui/menus/SettingsMenu.h"

namespace {

using namespace platform;
using Tamboro::Tools::SettingsMenu;

// Runs the real menu scene and looks controls up by path, so taps go where the layout has actually
// put them.
class MenuSceneTest : public testing_support::EngineFixture {
protected:
    // A test's renderer is a local of its body and already gone here, so the engine has to drop
    // its pointer before the base fixture shuts down.
    ~MenuSceneTest() override { engine().SetDrawer(nullptr); }

    void Boot(FrameDrawer& drawer) {
        engine().SetDrawer(&drawer);
        // Loading is asynchronous: the call only has to return an operation, and the frames
        // stepped next let the scene become active.
        ASSERT_NE(engine().sceneManager().LoadSceneAsync("Menu"), nullptr);
        StepFrames(2);
        ASSERT_EQ(world().activeScene().name(), "Menu");
        ASSERT_EQ(log().Count(LogLevel::Error), 0);
    }
    /// A path below the menu's canvas, or below the settings pop-up's object for one that starts
    /// with "Settings/", or below the logo the menu shows for one that starts with "Logo/".
    SceneObject* Find(const std::string& path) {
        // The slash matters: "Settings Button" does not match this prefix and is looked up below
        // the menu's canvas.
        const std::string popUp = "Settings/";
        const std::string logo = "Logo/";
        if (path.starts_with(popUp) || path.starts_with(logo)) {
            // The pop-up and the logo are reached through their own instances, not through the
            // menu's canvas. An instance that does not exist yet gives null, like a path that is
            // not found.
            Behaviour* owner = path.starts_with(logo)
                                   ? static_cast<Behaviour*>(Tamboro::Tools::LogoItem::Instance())
                                   : SettingsMenu::Instance();
            const std::size_t skip = path.starts_with(logo) ? logo.size() : popUp.size();
            Transform* found =
                owner != nullptr ? owner->sceneObject().transform().Find(path.substr(skip)) : nullptr;
            return found != nullptr ? &found->sceneObject() : nullptr;
        }
        for (SceneObject* root : world().activeScene().GetRootGameObjects()) {
            if (root->name() == "Menu Canvas") {
                Transform* found = root->transform().Find(path);
                return found != nullptr ? &found->sceneObject() : nullptr;
            }
        }
        return nullptr;
    }
    Rect OnScreen(const std::string& path) {
        SceneObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        // The failure is already recorded, so an empty rectangle lets the test go on without
        // dereferencing null.
        if (object == nullptr) {
            return {};
        }
        // Measured on the canvas that draws the object, so the result is in screen pixels and can
        // be tapped directly.
        return CanvasRenderer::ScreenBounds(object->GetComponentInParent<Canvas>()->drawingCanvas(), *object);
    }
    /// The path of a language's button in the settings' scrolling list.
    std::string Language(const std::string& language) {
        const std::string list = "Settings/Panel/Window/Languages/List/";
        // Callers need not know which row holds a language, so the rows are tried in turn.
        for (int row = 1; row <= 8; ++row) {
            const std::string path = list + "Row " + std::to_string(row) + "/" + language;
            if (Find(path) != nullptr) {
                return path;
            }
        }
        // With no match the path lacks its row; the lookup then fails and its message still names
        // the language.
        return list + language;
    }
    /// A finger swiped up across the middle of the list, quickly, in steps of 20 pixels.
    void SwipeLanguagesUp(float distance) {
        const glm::vec2 from = OnScreen("Settings/Panel/Window/Languages").center();
        MouseDown(0, from);
        StepFrames(1);
        // One move a frame, so the list sees a moving finger and not a jump. A distance of 300
        // gives 15 moves; one of 50 would move at 20 and 40 and be released at 50.
        for (float moved = 20.0f; moved <= distance; moved += 20.0f) {
            input().Push({InputEvent::Kind::MouseMove, 0, from + glm::vec2(0.0f, moved), Key::Unknown});
            StepFrames(1);
        }
        MouseUp(0, from + glm::vec2(0.0f, distance));
        StepFrames(1);
    }
};

TEST_F(MenuSceneTest, EveryControlStaysOnScreenAndKeepsItsShapeAtBothAspectRatios) {
    struct Case {
        glm::ivec2 size;
        // The canvas height in units: at 4:3 the full width of 1280 needs 1280 * 3 / 4 = 960.
        float unitsHigh;
    };
    // The canvas keeps the whole 1280 x 720 layout in view: 720 units high at 16:9, taller at 4:3.
    const Case cases[] = {
        {{1280, 720}, 720.0f}, {{2560, 1440}, 720.0f}, {{1024, 768}, 960.0f}, {{2048, 1536}, 960.0f}};
    headless::RecordingRenderBackend backend;
    WorldRenderer renderer(backend);
    Boot(renderer);
    SettingsMenu::Instance()->Display();
    // Leaves the pop-up time to finish opening, so its rectangles are measured at rest.
    StepSeconds(0.4f);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.x) + "x" + std::to_string(c.size.y));
        // The new size reaches the layout with the next frame; measuring before it would give the
        // previous case's rectangles.
        backend.SetSize(c.size);
        StepFrames(1);
        const Rect screen{0.0f, 0.0f, static_cast<float>(c.size.x), static_cast<float>(c.size.y)};
        // For example 768 / 960 = 0.8 at 1024 x 768, which makes the play button 260 * 0.8 = 208
        // pixels high.
        const float pixelsPerUnit = screen.height / c.unitsHigh;
        for (const char* path :
             {"Logo/Title", "Play", "Settings Button", "Settings/Panel/Window", "Settings/Panel/Window/Close",
              "Settings/Panel/Window/Music Slider", "Settings/Panel/Window/Sound Slider",
              "Settings/Panel/Window/Languages", "Settings/Panel/Window/Languages/List/Row 1/English"}) {
            const Rect r = OnScreen(path);
            // Two opposite corners are enough, because both rectangles are upright.
            EXPECT_TRUE(screen.Contains(r.min()) && screen.Contains(r.max())) << path << " leaves the screen";
        }
        const Rect play = OnScreen("Play");
        EXPECT_NEAR(play.width / play.height, 1.0f, 1e-3f);
        EXPECT_NEAR(play.height, 260.0f * pixelsPerUnit, 0.5f);
        const Rect panel = OnScreen("Settings/Panel/Window");
        EXPECT_NEAR(panel.width / panel.height, 1000.0f / 680.0f, 1e-3f);
        EXPECT_NEAR(panel.center().x, screen.width / 2.0f, 0.5f);
    }
}

TEST_F(MenuSceneTest, TheMenuIsDrawnOverTheNightAtBothAspectRatios) {
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        // Each size gets a fresh start, so the logo's fade begins again and the wait below covers
        // it.
        RestartEngine();
        // Colours are checked here, so this test draws real pixels where the others only record
        // the calls.
        sdl::OffscreenSurface surface(size.x, size.y);
        WorldRenderer renderer(surface.backend());
        Boot(renderer);
        // The logo fades in as the menu shows it.
        StepSeconds(0.7f);
        const auto frame = surface.ReadPixels();
        ASSERT_NE(frame, nullptr);
        // The play button's lantern yellow around its middle, beside its navy arrow.
        const Rect play = OnScreen("Play");
        // The rectangle's coordinates index the image without flipping, as both count y from the
        // same edge. A fifth of the way up the middle line is clear of the arrow.
        const Color lamp = frame->GetPixel(static_cast<int>(play.x + play.width * 0.5f),
                                           static_cast<int>(play.y + play.height * 0.2f));
        EXPECT_GT(lamp.r, 0.9f);
        EXPECT_GT(lamp.g, 0.6f);
        EXPECT_LT(lamp.b, 0.6f);
        const Color arrow =
            frame->GetPixel(static_cast<int>(play.center().x), static_cast<int>(play.center().y));
        EXPECT_GT(arrow.b, arrow.r);
        // The title's yellow letters at the top, over the dark sky.
        const Rect title = OnScreen("Logo/Title");
        int yellow = 0;
        // Samples every second pixel along one row through the letters. Gaps between them show the
        // sky, so a minimum count is asked for and not an unbroken line.
        for (int x = static_cast<int>(title.x); x < static_cast<int>(title.x + title.width); x += 2) {
            const Color c = frame->GetPixel(x, static_cast<int>(title.center().y));
            yellow += c.r > 0.8f && c.g > 0.65f && c.b < 0.5f ? 1 : 0;
        }
        EXPECT_GT(yellow, 20);
        // The renderer and its surface end with this round of the loop, long before the fixture's
        // destructor would clear the pointer.
        engine().SetDrawer(nullptr);
    }
}

TEST_F(MenuSceneTest, TheTwoRoundButtonsSideBySideAreHitInsideTheirCirclesOnly) {
    headless::RecordingRenderBackend backend({1280, 720});
    WorldRenderer renderer(backend);
    Boot(renderer);
    // Names the front hit, or gives an empty string when the point hits nothing.
    const auto hit = [](glm::vec2 screen) {
        const auto hits = GraphicRaycaster::RaycastAll(screen);
        return hits.empty() ? std::string() : hits.front().gameObject->name();
    };
    const Rect info = OnScreen("Information Button");
    const Rect rate = OnScreen("Rate Button");
    const float gap = rate.x - (info.x + info.width);
    ASSERT_GT(gap, 0.0f);
    EXPECT_EQ(hit(info.center()), "Information Button");
    EXPECT_EQ(hit(rate.center()), "Rate Button");
    // 0.49 of the width from the centre is just inside the circle's right edge, which is at 0.5.
    EXPECT_EQ(hit(info.center() + glm::vec2(info.width * 0.49f, 0.0f)), "Information Button");
    EXPECT_EQ(hit({info.x + info.width + gap / 2.0f, info.center().y}), "") << "between the two";
    // Four pixels in from both sides is inside the rectangle but outside the circle for any radius
    // above about 14 pixels, so a plain rectangle test would fail here.
    EXPECT_EQ(hit({info.x + 4.0f, info.y + 4.0f}), "") << "the picture's corner, outside its circle";
}

TEST_F(MenuSceneTest, SettingsOpenTheirPopUpWhoseSlidersSetTheMixerAndThePlayButtonOpensTheLevelMap) {
    headless::RecordingRenderBackend backend({1280, 720});
    WorldRenderer renderer(backend);
    Boot(renderer);
    SettingsMenu* settings = SettingsMenu::Instance();
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->shown());

    Tap(OnScreen("Settings Button").center());
    ASSERT_TRUE(settings->shown());
    StepSeconds(0.4f);

    // Dragging the music knob to the middle of its track halves the music's level.
    const Rect track = OnScreen("Settings/Panel/Window/Music Slider/Handle Area");
    // Both rectangles are read after the pop-up has opened; while it was still moving, the press
    // could miss the knob.
    const Rect knob = OnScreen("Settings/Panel/Window/Music Slider/Handle Area/Handle");
    MouseDown(0, knob.center());
    StepFrames(1);
    // Press, move and release each get a frame, so the slider sees a drag from the knob and not a
    // tap on the track.
    input().Push({InputEvent::Kind::MouseMove, 0, track.center(), Key::Unknown});
    StepFrames(1);
    MouseUp(0, track.center());
    StepFrames(1);
    SceneObject* music = Find("Settings/Panel/Window/Music Slider");
    ASSERT_NE(music, nullptr);
    const Slider* slider = music->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->value, 0.5f, 0.01f);
    const AudioMixer& mixer = Audio::Current().mixer();
    // Half the amplitude in decibels: 20 * log10(0.5) = -6.02.
    EXPECT_NEAR(mixer.FindGroup("Music")->volume(), -6.02f, 0.2f);
    // 0 dB is full level, so the music slider left the other group alone.
    EXPECT_FLOAT_EQ(mixer.FindGroup("Effects")->volume(), 0.0f);

    // The dimmed screen behind the pop-up takes taps: the play button under it does nothing.
    Tap(OnScreen("Play").center());
    EXPECT_EQ(world().activeScene().name(), "Menu");
    Tap(OnScreen("Settings/Panel/Window/Close").center());
    StepSeconds(0.5f);
    EXPECT_FALSE(settings->shown());

    // The back key closes it too, and leaves the menu where it is.
    Tap(OnScreen("Settings Button").center());
    ASSERT_TRUE(settings->shown());
    KeyDown(Key::Escape);
    StepFrames(1);
    KeyUp(Key::Escape);
    StepSeconds(0.5f);
    EXPECT_FALSE(settings->shown());
    EXPECT_EQ(world().activeScene().name(), "Menu");

    // Behind the transition, to the level map.
    Tap(OnScreen("Play").center());
    // Long enough for the transition to cover the screen and the next scene to load behind it.
    StepSeconds(5.0f);
    EXPECT_EQ(world().activeScene().name(), "0_Menu_LevelSelection");
}

TEST_F(MenuSceneTest, ALanguageChosenInTheSettingsSwitchesTheLabelsAndIsKeptForTheNextStart) {
    // A missing label gives a text no language uses, so the comparison fails readably without
    // touching null.
    const auto title = [this]() -> std::string {
        SceneObject* object = Find("Settings/Panel/Window/Title");
        const Text* label = object != nullptr ? object->GetComponent<Text>() : nullptr;
        return label != nullptr ? label->text : "(none)";
    };
    // The current language is the one whose plate is active; a missing plate counts as not chosen.
    const auto chosen = [this](const std::string& language) {
        SceneObject* plate = Find(Language(language) + "/Chosen");
        return plate != nullptr && plate->activeSelf();
    };
    {
        headless::RecordingRenderBackend backend({1280, 720});
        WorldRenderer renderer(backend);
        Boot(renderer);
        Tap(OnScreen("Settings Button").center());
        StepSeconds(0.4f);
        Tap(OnScreen(Language("French")).center());
        EXPECT_EQ(title(), "Réglages");
        EXPECT_TRUE(chosen("French"));
        EXPECT_FALSE(chosen("English"));
        // Japanese is further down the list: a swipe brings it up and chooses nothing on its way.
        const Rect view = OnScreen("Settings/Panel/Window/Languages");
        // The y axis points up, so a top edge under the view's lower edge means the row is wholly
        // out of sight.
        EXPECT_LT(OnScreen(Language("Japanese")).max().y, view.y) << "below the view at first";
        SwipeLanguagesUp(300.0f);
        // Lets the list come to rest, so the row is measured where it will be when tapped.
        StepSeconds(1.0f);
        // The swipe began on the list itself; an unchanged title shows its release was not taken
        // for a click on a language.
        EXPECT_EQ(title(), "Réglages");
        const Rect japanese = OnScreen(Language("Japanese"));
        ASSERT_TRUE(view.Contains(japanese.center())) << "scrolled into the view";
        Tap(japanese.center());
        EXPECT_EQ(title(), "せってい");
        EXPECT_TRUE(chosen("Japanese"));
        EXPECT_FALSE(chosen("French"));
        // Needed before the block ends and takes the renderer with it, as the engine lives on into
        // the restart.
        engine().SetDrawer(nullptr);
    }

    RestartEngine();
    {
        headless::RecordingRenderBackend backend({1280, 720});
        WorldRenderer renderer(backend);
        Boot(renderer);
        // Opened directly, since this part is about the labels after a restart and not about the
        // button.
        SettingsMenu::Instance()->Display();
        StepFrames(2);
        EXPECT_EQ(title(), "せってい");
        EXPECT_TRUE(chosen("Japanese"));
        engine().SetDrawer(nullptr);
    }

    // A language forced for the run wins over the one kept.
    DeviceLanguage::Force(SystemLanguage::German);
    // The forced language is set before this restart so that it is already there when the language
    // is picked at start.
    RestartEngine();
    headless::RecordingRenderBackend backend({1280, 720});
    WorldRenderer renderer(backend);
    Boot(renderer);
    SettingsMenu::Instance()->Display();
    StepFrames(2);
    // Copied so the forced language can be lifted before anything is checked; it is set statically
    // and would otherwise outlast this test.
    const std::string german = title();
    DeviceLanguage::Force(std::nullopt);
    EXPECT_EQ(german, "Einstellungen");
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
