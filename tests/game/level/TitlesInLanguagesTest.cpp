// The game's titles in the languages whose words run longest or draw tallest: each wraps inside
// its box, sits whole on its night cloud and inside the window, and the end's stays clear of the
// moon. The pictures are left in the tests' build folder.
#include "game/visual/TextBacking.h"
#include "platform/device/SystemLanguage.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Screen.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/drawing/TextLabel.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"
#include "ui/transition/Transition.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Tamboro::ZibboGloomfen {
namespace {

// An upright rectangle with low at its bottom left and high at its top right. An empty Box{} is a
// point at the origin, which can hold no words of any real size.
struct Box {
    glm::vec2 low;
    glm::vec2 high;

    // Edges that coincide still count as inside, and there is no tolerance: words reaching a hair
    // past the cloud fail the check.
    bool Holds(const Box& other) const {
        return other.low.x >= low.x && other.low.y >= low.y && other.high.x <= high.x &&
               other.high.y <= high.y;
    }
    // Strict comparisons, so boxes that only share an edge do not meet: one from 0 to 2 and one
    // from 2 to 4 fail on 2 < 2.
    bool Meets(const Box& other) const {
        return other.low.x < high.x && low.x < other.high.x && other.low.y < high.y && low.y < other.high.y;
    }
};

// In world units, from the picture's or the words' pivot.
Box Around(const platform::Transform& at, glm::vec2 size, glm::vec2 pivot) {
    const glm::vec3 scale = at.lossyScale();
    const glm::vec2 extent = size * glm::vec2(scale);
    // The pivot is a share of the extent, not a distance. Words 4 by 2 units with pivot (0.5, 0.5)
    // at (1, 1) start at (1, 1) - (2, 1) = (-1, 0) and end at (3, 2). Rotation is not considered.
    const glm::vec2 low = glm::vec2(at.position()) - pivot * extent;
    return {low, low + extent};
}

Box Around(const platform::TextLabel& label) {
    return Around(label.transform(), label.size(), label.pivot);
}

Box Around(const platform::SpriteRenderer& picture) {
    const platform::Sprite* sprite = picture.sprite.get();
    // A renderer without a sprite yields the empty box, so CheckTitle reports words spilling off
    // it.
    return sprite != nullptr ? Around(picture.transform(), sprite->size(), sprite->pivot) : Box{};
}

class TitlesInLanguagesTest : public testing_support::EngineFixture {
protected:
    // The forced language is static and would outlive this test. Being in the destructor, this
    // also runs when an ASSERT ends the test early.
    ~TitlesInLanguagesTest() override { platform::DeviceLanguage::Force(std::nullopt); }

    // Searches root by root and returns the first match, trying the root's own name before the
    // path below it. Null when no root leads there, so callers check before use.
    static platform::SceneObject* Named(const std::string& path) {
        for (platform::SceneObject* root : platform::World::Current().activeScene().GetRootGameObjects()) {
            if (root->name() == path) {
                return root;
            }
            if (platform::Transform* found = root->transform().Find(path)) {
                return &found->sceneObject();
            }
        }
        return nullptr;
    }

    // Enters the scene as the game does, behind the cover, and waits for it to open.
    void Enter(const std::string& scene) {
        Tools::Transition* transition = Tools::Transition::Instance();
        ASSERT_NE(transition, nullptr);
        transition->LoadSceneByName_Transition(scene);
        // The frame limit turns a transition that never opens into a failure at the ASSERT below,
        // where an unbounded loop would hang the run.
        for (int frame = 0; frame < 900 && transition->loading(); ++frame) {
            StepFrames(1);
        }
        ASSERT_FALSE(transition->loading());
        ASSERT_EQ(world().activeScene().name(), scene);
    }

    // The title wraps inside its width, its cloud covers it and the window shows it whole.
    static Box CheckTitle(platform::SceneObject& title) {
        // The words and the cloud are the title's own, or its children's.
        const platform::Transform* wordsAt = title.transform().Find("Words");
        const platform::Transform* cloud = title.transform().Find("Cloud");
        const auto* label =
            (wordsAt != nullptr ? wordsAt->sceneObject() : title).GetComponent<platform::TextLabel>();
        const auto* backing =
            (cloud != nullptr ? cloud->sceneObject() : title).GetComponent<platform::SpriteRenderer>();
        // An ASSERT can only return from a void function, so this one records the failure and
        // returns by hand before either pointer is used.
        if (label == nullptr || backing == nullptr) {
            ADD_FAILURE() << title.name() << " has no words or no cloud";
            return {};
        }
        const Box words = Around(*label);
        // A label without words has no extent and could pass every fit check below, so it must
        // fail here.
        EXPECT_GT(label->size().x, 0.0f) << title.name() << " shows no words";
        // Only a positive width is a limit to wrap in; the small allowance absorbs rounding in the
        // measured text.
        if (label->width > 0.0f) {
            EXPECT_LE(label->size().x, label->width + 0.01f) << title.name() << " runs out of its box";
        }
        // Only the cloud's solid body counts, not its bumps and rounded ends.
        Box cloudBox = Around(*backing);
        // The fitted component is sought on the title itself, even where the cloud is a child.
        // Without one, the whole sprite counts as the cloud.
        if (const auto* fitted = title.GetComponent<TextBacking>()) {
            const glm::vec2 extent = cloudBox.high - cloudBox.low;
            // Centre and area are shares of the sprite's extent. For a cloud from -5 to 5 with
            // centre 0.5 and area 0.8, the middle is -5 + 0.5 * 10 = 0 and the solid body runs
            // from -4 to 4.
            const glm::vec2 middle = cloudBox.low + fitted->centre * extent;
            cloudBox = {middle - 0.5f * fitted->area * extent, middle + 0.5f * fitted->area * extent};
        }
        EXPECT_TRUE(cloudBox.Holds(words)) << title.name() << " spills off its cloud";
        const platform::Camera* camera = platform::Camera::main();
        // Two opposite corners are enough while the camera is not rolled: the other two share
        // their coordinates.
        const glm::vec3 low = camera->WorldToScreenPoint({words.low, 0.0f});
        const glm::vec3 high = camera->WorldToScreenPoint({words.high, 0.0f});
        const auto width = static_cast<float>(platform::Screen::width());
        const auto height = static_cast<float>(platform::Screen::height());
        EXPECT_TRUE(low.x >= 0.0f && low.y >= 0.0f && high.x <= width && high.y <= height)
            << title.name() << " reaches " << low.x << ", " << low.y << " to " << high.x << ", " << high.y;
        return words;
    }

    // Renders a single frame and leaves the drawer detached, so the hundreds of frames stepped
    // elsewhere cost no drawing.
    void Shoot(platform::WorldRenderer& renderer, platform::sdl::OffscreenSurface& surface,
               const std::string& name) {
        engine().SetDrawer(&renderer);
        StepFrames(1);
        // Detached before the ASSERTs: the renderer belongs to the test body, and an early return
        // must not leave the engine pointing at it.
        engine().SetDrawer(nullptr);
        const auto frame = surface.ReadPixels();
        ASSERT_NE(frame, nullptr);
        const auto png = frame->EncodePng();
        ASSERT_TRUE(png.has_value());
        std::ofstream(std::filesystem::path(GLOOMFEN_TEST_OUTPUT_DIR) / ("title_" + name + ".png"),
                      std::ios::binary)
            << *png;
    }
};

TEST_F(TitlesInLanguagesTest, EveryTitleFitsItsBoxOnItsCloudInRussianGermanAndJapanese) {
    platform::Screen::SetSize(1280, 720);
    // The same size as the screen set above, so the pictures show the window that CheckTitle
    // measures against.
    platform::sdl::OffscreenSurface surface(1280, 720);
    ASSERT_TRUE(surface.ok());
    platform::WorldRenderer renderer(surface.backend());
    for (const char* language : {"ru", "de", "ja"}) {
        SCOPED_TRACE(language);
        // The language is read once a run.
        platform::DeviceLanguage::Force(platform::DeviceLanguage::Parse(language));
        RestartEngine();

        Enter("End");
        StepSeconds(1.0f);
        platform::SceneObject* hooray = Named("Hooray");
        platform::SceneObject* moon = Named("Moon");
        ASSERT_NE(hooray, nullptr);
        ASSERT_NE(moon, nullptr);
        EXPECT_TRUE(hooray->activeInHierarchy());
        CheckTitle(*hooray);
        const platform::Transform* cloud = hooray->transform().Find("Cloud");
        ASSERT_NE(cloud, nullptr);
        // Stricter than CheckTitle: here the cloud's whole sprite counts, bumps and rounded ends
        // included.
        EXPECT_FALSE(Around(*cloud->sceneObject().GetComponent<platform::SpriteRenderer>())
                         .Meets(Around(*moon->GetComponent<platform::SpriteRenderer>())))
            << "the end's title runs into the moon";
        Shoot(renderer, surface, std::string("End_") + language);

        Enter("0_Menu_LevelSelection");
        platform::SceneObject* map = Named("Title");
        ASSERT_NE(map, nullptr);
        CheckTitle(*map);
        Shoot(renderer, surface, std::string("Map_") + language);

        // The cheer of a won level, shown as its last step shows it.
        Enter("Level5");
        platform::SceneObject* cheer = Named("Well Done");
        ASSERT_NE(cheer, nullptr);
        cheer->SetActive(true);
        StepFrames(2);
        CheckTitle(*cheer);
        Shoot(renderer, surface, std::string("Level5_") + language);
    }
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
