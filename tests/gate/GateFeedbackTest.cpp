// The shipped gate's answers as a grown-up meets them: a wrong year shakes the emptied slots with
// a low sound and asks again in other words; a right one chimes, and the chime outlives the panel.
// Pictures of the gate over the menu, at rest and mid-shake, are left in the tests' build folder.
#include "gate/ParentalCheckManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/LocalClock.h"
#include "platform/drawing/Picture.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace platform;
using Tamboro::Tools::ParentalCheckManager;

// Opens each test with the gate already asking over the menu, and offers ways to answer it and to
// read what the player would see and hear.
class GateFeedbackTest : public testing_support::EngineFixture {
protected:
    GateFeedbackTest() {
        // Fixes the day so that ages do not drift with the real date: in 2025 the year 1984 makes
        // 41 and passes, while 2019 makes 6 and 1900 makes 125, and both are refused.
        LocalClock::SetTestTime(LocalDateTime::Of(2025, 5, 20));
        EXPECT_NE(engine().sceneManager().LoadSceneAsync("Menu"), nullptr);
        StepFrames(2);
        gate = ParentalCheckManager::Instance();
        gate->NewControl([this](bool pass) { answer = pass; });
        StepSeconds(0.3f);
    }
    ~GateFeedbackTest() override {
        // The renderer is a member of this class and is destroyed before the base fixture, so the
        // engine must let go of it first.
        engine().SetDrawer(nullptr);
        LocalClock::SetTestTime(std::nullopt);
    }

    /// Runs the next frame drawn, and keeps its picture.
    void Snap(const std::string& name) {
        // The drawer is attached for a single frame; the other frames of a test run without
        // drawing.
        engine().SetDrawer(&_renderer);
        StepFrames(1);
        engine().SetDrawer(nullptr);
        const auto png = _surface.ReadPixels()->EncodePng();
        ASSERT_TRUE(png.has_value());
        std::ofstream(std::filesystem::path(GLOOMFEN_TEST_OUTPUT_DIR) / name, std::ios::binary) << *png;
    }

    SceneObject& Find(const std::string& path) {
        Transform* found = gate->sceneObject().transform().Find("Panel/Window/" + path);
        EXPECT_NE(found, nullptr) << path;
        // EXPECT does not stop the test, so a missing path is recorded as a failure and the gate's
        // own object stands in for a null reference.
        return found != nullptr ? found->sceneObject() : gate->sceneObject();
    }
    /// Enters the year and runs the frame of the check.
    void Answer(const std::string& year) {
        for (const char digit : year) {
            gate->AddAnswer(digit - '0');
        }
        // The check comes after delayCheck; the extra step makes sure that its frame has run.
        StepSeconds(gate->delayCheck + Step);
    }
    // Searches the sources of the whole world by clip name, so a sound is found wherever its
    // source sits, even outside the panel.
    bool Playing(const std::string& clip) {
        for (AudioSource* source : world().FindObjectsOfType<AudioSource>()) {
            if (source->isPlaying() && source->clip && source->clip->name() == clip) {
                return true;
            }
        }
        return false;
    }
    // An empty slot has the value 0, shows its marker and hides its number, and the next digit
    // goes to the first slot.
    bool SlotsEmpty() {
        for (const ParentalCheckManager::AnswerButton& slot : gate->answers()) {
            if (slot.value != 0 || !slot.marker || !slot.marker->activeSelf() || !slot.number ||
                slot.number->sceneObject().activeSelf()) {
                return false;
            }
        }
        return gate->answersIndex() == 0;
    }
    // Without a RectTransform the huge value fails the comparison with a rest position of 0.
    float SlotsOffset() {
        const auto* rect = Find("Answers").GetComponent<RectTransform>();
        return rect != nullptr ? rect->anchoredPosition.x : 1e9f;
    }
    // Exactly one wording may be visible; equal flags give a text that matches neither expected
    // answer.
    std::string Question() {
        const bool first = Find("Question/Instruction").activeSelf();
        const bool again = Find("Question/Instruction Again").activeSelf();
        return first == again ? "both or neither" : first ? "first wording" : "second wording";
    }

    ParentalCheckManager* gate = nullptr;
    // Stays empty until the gate calls back, which tells "not answered yet" apart from a refusal.
    std::optional<bool> answer;

private:
    // Must be declared before the renderer, which is built on its backend and has to be destroyed
    // first.
    sdl::OffscreenSurface _surface{1280, 720};
    WorldRenderer _renderer{_surface.backend()};
};

TEST_F(GateFeedbackTest, AWrongYearShakesTheEmptiedSlotsWithALowSoundAndAsksInOtherWords) {
    EXPECT_EQ(Question(), "first wording");
    Snap("gate-asked.png");
    Answer("2019");
    EXPECT_TRUE(SlotsEmpty());
    EXPECT_TRUE(Playing("gate_wrong"));
    EXPECT_FALSE(Playing("gate_right"));
    EXPECT_EQ(Question(), "second wording");
    float widest = 0.0f;
    // Samples the offset over 40 frames, which must be enough for the shake to end. The picture at
    // frame 3 runs one more frame that is not sampled.
    for (int frame = 0; frame < 40; ++frame) {
        StepFrames(1);
        widest = std::max(widest, std::abs(SlotsOffset()));
        if (frame == 3) {
            Snap("gate-wrong-shaking.png");
        }
    }
    EXPECT_GT(widest, 10.0f) << "the slots shake";
    EXPECT_EQ(SlotsOffset(), 0.0f) << "the slots come to rest where they were";
    EXPECT_TRUE(gate->shown());
    EXPECT_FALSE(answer.has_value());

    // Every wrong year asks afresh: the wordings take turns.
    Answer("1900");
    EXPECT_EQ(Question(), "first wording");
    EXPECT_TRUE(SlotsEmpty());
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

TEST_F(GateFeedbackTest, ARightYearChimesAndTheChimeOutlivesTheHiddenPanel) {
    Answer("1984");
    EXPECT_TRUE(Playing("gate_right"));
    EXPECT_FALSE(Playing("gate_wrong"));
    EXPECT_EQ(SlotsOffset(), 0.0f);
    // Waits just past the moment the panel hides, while the chime must still be sounding.
    StepSeconds(gate->delayQuit + 0.05f);
    EXPECT_FALSE(gate->shown());
    EXPECT_EQ(answer, std::optional<bool>(true));
    EXPECT_TRUE(Playing("gate_right"));
    EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

} // namespace
