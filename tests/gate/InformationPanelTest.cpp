// The information panel and the privacy box it calls, drawn as a grown-up sees them in German,
// whose words run longest: every line and button lies inside its window, and every button's
// words on one line of it. The pictures are left in the tests' build folder.
#include "gate/InfoMenu.h"
#include "gate/ParentalCheckManager.h"
#include "platform/device/SystemLanguage.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "ui/dialogs/PooledDialogBox.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace Tamboro::Tools;

// Runs the real menu scene against an offscreen surface and drives it by taps alone, from the
// information button through the parental gate to the panel and on to the privacy box. Objects are
// found by path, turned into screen rectangles, and those rectangles serve both as tap targets and
// as the measure of what fits. Each window is given time to appear before it is measured and
// photographed. The forced language and the engine's drawer outlast a single call, so they are set
// before the scene loads and undone at the end.
class InformationPanelTest : public testing_support::EngineFixture {
protected:
    InformationPanelTest() {
        DeviceLanguage::Force(DeviceLanguage::Parse("de"));
        Screen::SetSize(1280, 720);
        engine().SetDrawer(&renderer);
        EXPECT_NE(engine().sceneManager().LoadSceneAsync("Menu"), nullptr);
        StepFrames(2);
    }
    // The renderer is a member and dies before the base fixture does, so the engine must let go of
    // it here.
    ~InformationPanelTest() override {
        engine().SetDrawer(nullptr);
        DeviceLanguage::Force(std::nullopt);
    }

    // The object must have a Canvas on itself or above it, as the one found is used unchecked.
    static Rect Bounds(const SceneObject& object) {
        return CanvasRenderer::ScreenBounds(object.GetComponentInParent<Canvas>()->drawingCanvas(), object);
    }
    // Gives null when nothing lies at the path, so callers assert before using the result.
    static SceneObject* Below(SceneObject& root, const std::string& path) {
        Transform* found = root.transform().Find(path);
        return found != nullptr ? &found->sceneObject() : nullptr;
    }
    void PassTheGate() {
        StepSeconds(0.3f);
        SceneObject& gate = ParentalCheckManager::Instance()->sceneObject();
        for (const char digit : std::string("1984")) {
            // The digit 1 leads to "Panel/Window/Keys/1".
            SceneObject* key = Below(gate, "Panel/Window/Keys/" + std::string(1, digit));
            ASSERT_NE(key, nullptr);
            Tap(Bounds(*key).center());
        }
        StepSeconds(0.6f);
    }
    // Every drawn line and button under the window lies inside it.
    static void ExpectInside(SceneObject& window) {
        const Rect frame = Bounds(window);
        // One unit of slack on each side: a frame from 100 to 500 accepts 99 to 501, hence the 2
        // added to the width.
        const Rect within{frame.x - 1.0f, frame.y - 1.0f, frame.width + 2.0f, frame.height + 2.0f};
        std::vector<SceneObject*> parts;
        for (Text* text : window.GetComponentsInChildren<Text>()) {
            parts.push_back(&text->sceneObject());
            const SceneObject* holder = text->sceneObject().parent();
            if (holder != nullptr && holder->GetComponent<Button>() != nullptr) {
                // A label broken onto two lines could still lie inside the window, so its unbroken
                // width is checked apart.
                EXPECT_LE(text->preferredWidth(), text->rectTransform().rect().width + 0.5f)
                    << text->text << " runs off its button";
            }
        }
        // The close button sits on the window's corner, as everywhere.
        for (Button* button : window.GetComponentsInChildren<Button>()) {
            if (button->sceneObject().name() != "Close") {
                parts.push_back(&button->sceneObject());
            }
        }
        // Without this an empty window would pass, as the loop below would have nothing to check.
        EXPECT_GE(parts.size(), 3u);
        for (SceneObject* part : parts) {
            const Rect seen = Bounds(*part);
            EXPECT_TRUE(within.Contains(seen.min()) && within.Contains(seen.max()))
                << part->name() << " hangs over the window's edge";
        }
    }
    void Shoot(const std::string& name) {
        StepFrames(1);
        const auto frame = surface.ReadPixels();
        ASSERT_NE(frame, nullptr);
        const auto png = frame->EncodePng();
        ASSERT_TRUE(png.has_value());
        std::ofstream(std::filesystem::path(GLOOMFEN_TEST_OUTPUT_DIR) / name, std::ios::binary) << *png;
    }

    // The surface must stay declared before the renderer, which is built from its backend.
    sdl::OffscreenSurface surface{1280, 720};
    WorldRenderer renderer{surface.backend()};
};

TEST_F(InformationPanelTest, ThePanelTellsAboutTheGameAndThePrivacyBoxKeepsItsButtonsInside) {
    SceneObject* menu = nullptr;
    for (SceneObject* root : world().activeScene().GetRootGameObjects()) {
        menu = root->name() == "Menu Canvas" ? root : menu;
    }
    ASSERT_NE(menu, nullptr);
    SceneObject* button = Below(*menu, "Information Button");
    ASSERT_NE(button, nullptr);
    Tap(Bounds(*button).center());
    PassTheGate();
    StepSeconds(0.5f);
    SceneObject* window = Below(InfoMenu::Instance()->sceneObject(), "Panel/Window");
    ASSERT_NE(window, nullptr);
    ExpectInside(*window);
    // What the game is, who made it and which version it is, in the player's language.
    for (const char* line : {"About", "Credits", "Version"}) {
        SceneObject* shown = Below(*window, line);
        ASSERT_NE(shown, nullptr) << line;
        const Text* text = shown->GetComponent<Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text.empty()) << line;
        EXPECT_EQ(text->text.find('{'), std::string::npos) << line;
        if (std::string(line) == "Version") {
            EXPECT_EQ(text->text, "Version 0.1.0");
        } else {
            // Compares two yes-or-no answers: Credits must hold the team's name and About must
            // not.
            EXPECT_EQ(text->text.find("Gloomfen-Team") != std::string::npos, std::string(line) == "Credits");
        }
    }
    Shoot("information-panel.png");

    SceneObject* privacy = Below(*window, "Privacy");
    ASSERT_NE(privacy, nullptr);
    Tap(Bounds(*privacy).center());
    StepSeconds(0.8f);
    SceneObject* box = Below(PooledDialogBox::Instance()->sceneObject(), "Dialog/Window");
    ASSERT_NE(box, nullptr);
    ExpectInside(*box);
    Shoot("privacy-box.png");
    // Checked last, so an error logged at either window fails the test too.
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
