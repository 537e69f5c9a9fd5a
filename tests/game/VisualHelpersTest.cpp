/*
 * Checks small visual and timing components by placing them on objects, stepping frames and
 * reading what they changed: a sprite's alpha, a wavy mesh and its material, pulses sent to a
 * device, delayed callbacks and a label's font size. Most changes to a component's fields are made
 * between frames and show after the next one. The wavy grid is also emitted into a DrawBatch,
 * since its wave appears in the emitted vertices. The content path and the vibration device are
 * shared by the process, so a test that sets one puts it back.
 */
#include "game/visual/ActionAfterDelay.h"
#include "game/visual/AlphaCheck.h"
#include "game/visual/TextFit.h"
#include "game/visual/Vibrate.h"
#include "game/visual/WavySprite.h"
#include "platform/device/Vibration.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/CameraView.h"
#include "platform/drawing/DrawBatch.h"
#include "platform/drawing/Picture.h"
#include "platform/drawing/TextLabel.h"
#include "platform/files/Paths.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>

namespace {

namespace zg = Tamboro::ZibboGloomfen;

class VisualHelpersTest : public testing_support::EngineFixture {};

TEST_F(VisualHelpersTest, AlphaFollowsTheDistanceToTheTarget) {
    auto* lantern = CreateObject("lantern");
    auto* ghost = CreateObject("ghost");
    auto* sprite = ghost->AddComponent<platform::SpriteRenderer>();
    auto* check = ghost->AddComponent<zg::AlphaCheck>();
    check->target = platform::Ref<platform::Transform>(&lantern->transform());
    const struct {
        float distance;
        float alpha;
    } cases[] = {{0.1f, 0.0f}, {0.35f, 0.5f}, {0.8f, 1.0f}};
    for (const auto& c : cases) {
        lantern->transform().SetPosition({0.0f, c.distance, 0.0f});
        StepFrames(1);
        EXPECT_NEAR(sprite->color.a, c.alpha, 1e-5f) << c.distance;
    }
    // Without its sprite it says so and switches off.
    auto* bare = CreateObject("bare")->AddComponent<zg::AlphaCheck>();
    // No frame is stepped before this check, so the component must have switched itself off while
    // it was being added.
    EXPECT_FALSE(bare->enabled());
    EXPECT_TRUE(log().Contains("Sprite component not present on object ! AlphaCheck disabled."));
}

// A picture file of the given size in the content folder; answers its name there.
std::string WritePicture(const std::filesystem::path& folder, int width, int height) {
    // The size is part of the name, so two pictures can share a folder, and giving the component
    // the second one really changes its texture name.
    const std::string name = "picture" + std::to_string(width) + "x" + std::to_string(height) + ".svg";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the name is handed back.
    std::ofstream(folder / name) << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='"
                                 << height << "'><rect width='" << width << "' height='" << height
                                 << "' fill='#345'/></svg>";
    return name;
}

TEST_F(VisualHelpersTest, TheWavyGridHasItsCountsSizesAndAMovingVertex) {
    auto* curtain = CreateObject("curtain");
    curtain->AddComponent<platform::MeshFilter>();
    auto* renderer = curtain->AddComponent<platform::MeshRenderer>();
    auto* wavy = curtain->AddComponent<zg::WavySprite>();
    // Divisions count the cuts inside the grid, and the two edges come on top: 0 by 0 gives (0 +
    // 2) * (0 + 2) = 4 vertices.
    wavy->divisionsX = 0;
    wavy->divisionsY = 0;
    StepFrames(1);
    ASSERT_NE(wavy->mesh(), nullptr);
    EXPECT_EQ(wavy->mesh()->vertices.size(), 4u);
    // The index list holds six entries per vertex, 4 * 6 = 24, though one quad needs six. The 18
    // left over stay 0; a triangle whose corners are all vertex 0 has no area and draws nothing.
    EXPECT_EQ(wavy->triangles().size(), 24u);
    EXPECT_EQ(std::vector<int>(wavy->triangles().begin(), wavy->triangles().begin() + 6),
              (std::vector<int>{0, 2, 3, 3, 1, 0}));
    EXPECT_EQ(std::count(wavy->triangles().begin() + 6, wavy->triangles().end(), 0), 18);
    EXPECT_EQ(renderer->sharedMaterial.get(), wavy->mat());
    EXPECT_EQ(wavy->mat()->shader, "Custom/WavySprite");

    testing_support::TempFolder pictures;
    platform::Paths::SetContentPath(pictures.path());
    wavy->texture = WritePicture(pictures.path(), 256, 128);
    StepFrames(1);
    // The longer side of the picture becomes 1 and the other keeps the proportion: 128 / 256 =
    // 0.5.
    EXPECT_FLOAT_EQ(wavy->meshWidth, 1.0f);
    EXPECT_FLOAT_EQ(wavy->meshHeight, 0.5f);
    wavy->texture = WritePicture(pictures.path(), 128, 256);
    StepFrames(1);
    EXPECT_FLOAT_EQ(wavy->meshWidth, 0.5f);
    EXPECT_FLOAT_EQ(wavy->meshHeight, 1.0f);
    // The pictures' folder is removed when the test ends, so the shared content path stops
    // pointing at it. The grid keeps the width of 0.5 from the second picture, which the drawn
    // positions further down rely on.
    platform::Paths::SetContentPath({});

    // A tint alone applies everything again, the grid included.
    wavy->divisionsX = 3;
    wavy->divisionsY = 1;
    StepFrames(1);
    // (3 + 2) * (1 + 2) = 15 vertices.
    EXPECT_EQ(wavy->mesh()->vertices.size(), 15u);
    wavy->tint = platform::Color(1.0f, 0.5f, 0.5f, 1.0f);
    StepFrames(1);
    EXPECT_EQ(wavy->mat()->GetColor("_Color").g, 0.5f);

    // The bottom held still, a vertical wave sways the top sideways: at u = 0.5, v = 1 and time t
    // the offset is sin(1 * 10 + t * 1 * 2 pi) * 0.03.
    const float time = 0.25f;
    const glm::vec2 top = zg::WavySprite::WaveOffset(0.5f, 1.0f, time, *wavy->mat());
    EXPECT_NEAR(top.x, std::sin(10.0f + time * 2.0f * std::numbers::pi_v<float>) * 0.03f, 1e-6f);
    EXPECT_EQ(top.y, 0.0f);
    EXPECT_EQ(zg::WavySprite::WaveOffset(0.5f, 0.0f, time, *wavy->mat()), glm::vec2(0.0f));

    // Drawn: the grid's top row sits off its rest place by the wave, the bottom row does not.
    auto* camera = CreateObject("camera")->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    platform::DrawBatch batch;
    renderer->Emit(batch, platform::CameraView(*camera));
    ASSERT_EQ(batch.vertices.size(), 15u);
    // The drawn wave moves in steps of 1/24 s, so the expected sway needs the same rounding down:
    // a time of 0.10 s gives floor(2.4) / 24, about 0.083.
    const auto now = static_cast<float>(std::floor(platform::Time::time() * 24.0) / 24.0);
    const float sway = std::sin(10.0f + now * 2.0f * std::numbers::pi_v<float>) * 0.03f;
    // Vertex 0 is the bottom left corner and vertex 14, the last of 15, the top right. With a
    // width of 0.5 they rest at -0.25 and 0.25, and the sway is added at the top.
    EXPECT_NEAR(batch.vertices[0].position.x, -0.25f, 1e-5f);
    EXPECT_NEAR(batch.vertices[14].position.x, 0.25f + sway, 1e-5f);
}

class CountingDevice final : public platform::VibrationDevice {
public:
    int pulses = 0;
    void Vibrate() override { ++pulses; }
};

TEST_F(VisualHelpersTest, VibrationPulsesEachFrameOfItsTimeAndIsQuietWithoutADevice) {
    auto* buzzer = CreateObject("buzzer")->AddComponent<Tamboro::Tools::Vibrate>();
    // No device is set yet: the call and the frames after it must leave neither a warning nor an
    // error in the log.
    buzzer->Vibration();
    StepFrames(10);
    EXPECT_EQ(log().Count(platform::LogLevel::Error) + log().Count(platform::LogLevel::Warning), 0);
    CountingDevice device;
    platform::Vibration::SetDevice(&device);
    buzzer->Vibration(0.1f);
    // The time left goes 0.1, 0.083 and so on down to about 0 after six frames. That last value is
    // not below 0 and earns a seventh pulse. Twelve frames are run to show that the pulses then
    // stop.
    StepFrames(12);
    // The device lives on this function's stack, so it is unhooked before it goes out of scope.
    platform::Vibration::SetDevice(nullptr);
    // 0.1 s at 60 frames a second, while the time left is not below 0.
    EXPECT_EQ(device.pulses, 7);
}

TEST_F(VisualHelpersTest, EachDelayedActionRunsItsOwnDelayAfterItsCall) {
    auto* delayed = CreateObject("delayed")->AddComponent<Tamboro::Tools::ActionAfterDelay>();
    delayed->delay = 0.5f;
    int runs = 0;
    delayed->ActionToDoAfterDelay.AddListener([&runs] { ++runs; });
    delayed->Action();
    StepSeconds(0.25f);
    // The first call is due at 0.5 s and this one, made at 0.25 s, at 0.75 s. The checks fall at
    // 0.55 s and 0.80 s, so one run and then two are expected. A second call that replaced the
    // first would leave none at 0.55 s.
    delayed->Action();
    StepSeconds(0.3f);
    EXPECT_EQ(runs, 1);
    StepSeconds(0.25f);
    EXPECT_EQ(runs, 2);
    delayed->Action();
    // Switching the object off drops the call still waiting: a full second passes, twice the
    // delay, and the count stays at 2.
    delayed->sceneObject().SetActive(false);
    StepSeconds(1.0f);
    EXPECT_EQ(runs, 2);
}

} // namespace

TEST_F(VisualHelpersTest, AFittedTextShrinksToOneLineAndGrowsBackForAShortOne) {
    auto* title = CreateObject("title");
    auto* label = title->AddComponent<platform::TextLabel>();
    label->fontSize = 96;
    label->width = 6.0f;
    auto* fit = title->AddComponent<zg::TextFit>();
    fit->label = platform::Ref<platform::TextLabel>(label);
    fit->minimumSize = 40;
    // Puts a short text in the label, lets one frame fit it and answers the height. It is used
    // both to measure a line at full size and, later, to bring the short text back.
    const auto oneLineHigh = [&] {
        label->text = "Hi";
        StepFrames(1);
        return label->size().y;
    };
    const float line = oneLineHigh();
    EXPECT_EQ(label->fontSize, 96);

    // Long enough to wrap at 96, short enough for one line at 40 or more.
    label->text = "You found every ghost!";
    StepFrames(1);
    EXPECT_LT(label->fontSize, 96);
    EXPECT_GE(label->fontSize, 40);
    EXPECT_LE(label->size().x, label->width);
    EXPECT_LT(label->size().y, line) << "one line, smaller";

    // A text that cannot fit one line stops at the smallest size and wraps.
    label->text = "You found every ghost hiding in the night, every single one of them!";
    StepFrames(1);
    // The size stops at minimumSize even though the text is still too wide for one line.
    EXPECT_EQ(label->fontSize, 40);

    EXPECT_GT(oneLineHigh(), 0.0f);
    // Coming back to 96 after 40 shows that the fit starts from the label's own size and not from
    // the last shrunk one.
    EXPECT_EQ(label->fontSize, 96) << "a short text is shown at its own size again";

    // A size set by hand is the one fitted from.
    label->fontSize = 60;
    label->text = "You found every ghost!";
    StepFrames(1);
    // Had 96 still been remembered as the size to start from, the fitted size could end above 60.
    EXPECT_LE(label->fontSize, 60);
}
