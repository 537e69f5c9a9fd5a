/*
 * Checks easing and Bezier curves in two forms: as plain functions compared with numbers worked by
 * hand, and as routines that hand a value to one callback each frame and report their end through
 * another. The plain functions sit in a table of lambdas run by one loop. The routines run on an
 * engine that the fixture builds with a fixed step and ticks once beforehand, because a routine
 * computes its first value inside the call that starts it. Values, frames and end calls are all
 * recorded, so order and timing are tested along with the numbers.
 */
#include "geometry/Tween.h"

#include "core/CoroutineHolder.h"
#include "platform/engine/Engine.h"
#include "platform/files/Paths.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using Tamboro::Utils::Tween;

// Wrapping each call in a lambda lets overloads with different argument lists share one table. The
// curve text is the label shown when a row fails.
struct ValueCase {
    const char* curve;
    std::function<float()> value;
    float expected;
};

TEST(TweenTest, CurvesAtTheirEndsAndMiddleMatchValuesWorkedByHand) {
    // The rows fix the edge rules as well as the shapes: EasyOut holds -3 at 0 and 2 at 1, and
    // answers 0 for NaN. Its 0.1 at a quarter agrees with t^2 / (t^2 + (1 - t)^2) = 0.0625 /
    // 0.625. The ranged Bezier calls take start and end first, then the control values, then the
    // time. InQuad falls while OutQuad rises, and their rows at the same time add up to 1.
    const std::vector<ValueCase> cases = {
        {"EasyOut(0)", [] { return Tween::EasyOut(0.0f); }, 0.0f},
        {"EasyOut(0.25)", [] { return Tween::EasyOut(0.25f); }, 0.1f},
        {"EasyOut(0.5)", [] { return Tween::EasyOut(0.5f); }, 0.5f},
        {"EasyOut(1)", [] { return Tween::EasyOut(1.0f); }, 1.0f},
        {"EasyOut(-3)", [] { return Tween::EasyOut(-3.0f); }, 0.0f},
        {"EasyOut(2)", [] { return Tween::EasyOut(2.0f); }, 1.0f},
        {"EasyOut(NaN)", [] { return Tween::EasyOut(std::nanf("")); }, 0.0f},
        {"EasyOut(2, 6, 0.5)", [] { return Tween::EasyOut(2.0f, 6.0f, 0.5f); }, 4.0f},
        {"Bezier_Linear(2, 6, 0)", [] { return Tween::Bezier_Linear(2.0f, 6.0f, 0.0f); }, 2.0f},
        {"Bezier_Linear(2, 6, 0.5)", [] { return Tween::Bezier_Linear(2.0f, 6.0f, 0.5f); }, 4.0f},
        {"Bezier_Linear(2, 6, 1)", [] { return Tween::Bezier_Linear(2.0f, 6.0f, 1.0f); }, 6.0f},
        {"Bezier_Linear(0.5)", [] { return Tween::Bezier_Linear(0.5f); }, 0.5f},
        {"Bezier_Cubic(0, 0, 1, 0)", [] { return Tween::Bezier_Cubic(0.0f, 0.0f, 1.0f, 0.0f); }, 0.0f},
        {"Bezier_Cubic(0, 0, 1, 0.5)", [] { return Tween::Bezier_Cubic(0.0f, 0.0f, 1.0f, 0.5f); }, 0.5f},
        {"Bezier_Cubic(0, 4, 1, 1)", [] { return Tween::Bezier_Cubic(0.0f, 4.0f, 1.0f, 1.0f); }, 4.0f},
        {"Bezier_Cubic(0)", [] { return Tween::Bezier_Cubic(0.0f); }, 0.0f},
        {"Bezier_Cubic(0.5)", [] { return Tween::Bezier_Cubic(0.5f); }, 1.0f},
        {"Bezier_Cubic(1)", [] { return Tween::Bezier_Cubic(1.0f); }, 0.0f},
        // (1/8) * 8 + 3/8 * 4 + 1/8 * 0 + 3/8 * 2
        {"Bezier_Quadratic(0, 8, 2, 4, 0.5)",
         [] { return Tween::Bezier_Quadratic(0.0f, 8.0f, 2.0f, 4.0f, 0.5f); }, 3.25f},
        {"Bezier_Quadratic(0, 8, 2, 4, 1)",
         [] { return Tween::Bezier_Quadratic(0.0f, 8.0f, 2.0f, 4.0f, 1.0f); }, 8.0f},
        {"Bezier_Quadratic(1, 1, 0)", [] { return Tween::Bezier_Quadratic(1.0f, 1.0f, 0.0f); }, 0.0f},
        {"Bezier_Quadratic(1, 1, 0.5)", [] { return Tween::Bezier_Quadratic(1.0f, 1.0f, 0.5f); }, 0.875f},
        {"Bezier_Quadratic(1, 1, 1)", [] { return Tween::Bezier_Quadratic(1.0f, 1.0f, 1.0f); }, 1.0f},
        {"Bezier_Quadratic(0)", [] { return Tween::Bezier_Quadratic(0.0f); }, 0.0f},
        {"Bezier_Quadratic(0.5)", [] { return Tween::Bezier_Quadratic(0.5f); }, 0.0f},
        {"Bezier_Quadratic(0.25)", [] { return Tween::Bezier_Quadratic(0.25f); }, 0.28125f},
        {"Bezier_Quadratic(1)", [] { return Tween::Bezier_Quadratic(1.0f); }, 0.0f},
        {"InQuad(0, 1)", [] { return Tween::InQuad(0.0f, 1.0f); }, 1.0f},
        {"InQuad(0.5, 1)", [] { return Tween::InQuad(0.5f, 1.0f); }, 1.0f / 3.0f},
        {"InQuad(1, 1)", [] { return Tween::InQuad(1.0f, 1.0f); }, 0.0f},
        {"InQuad(-1, 1)", [] { return Tween::InQuad(-1.0f, 1.0f); }, 1.0f},
        {"OutQuad(0, 1)", [] { return Tween::OutQuad(0.0f, 1.0f); }, 0.0f},
        {"OutQuad(0.5, 1)", [] { return Tween::OutQuad(0.5f, 1.0f); }, 2.0f / 3.0f},
        {"OutQuad(1, 1)", [] { return Tween::OutQuad(1.0f, 1.0f); }, 1.0f},
    };
    for (const ValueCase& c : cases) {
        // The tolerance absorbs float rounding, which rows such as 1/3 cannot avoid.
        EXPECT_NEAR(c.value(), c.expected, 1e-6f) << c.curve;
    }
    // Every component follows the scalar curve on its own, so x repeats the 3.25 of the table. For
    // z, with ends 8 and 0 and controls 8 and 0, the sum is 1/8 * 8 + 3/8 * 8 = 4. Eighths are
    // exact in binary, so plain equality works here.
    EXPECT_EQ(Tween::Bezier_Quadratic(glm::vec3(0, 0, 8), glm::vec3(8, 8, 0), glm::vec3(2, 2, 8),
                                      glm::vec3(4, 4, 0), 0.5f),
              glm::vec3(3.25f, 3.25f, 4.0f));
    EXPECT_EQ(
        Tween::Bezier_Quadratic(glm::vec2(0, 8), glm::vec2(8, 0), glm::vec2(2, 8), glm::vec2(4, 0), 0.5f),
        glm::vec2(3.25f, 4.0f));
}

// An engine stepping a quarter second a frame, so the routines' values fall on round numbers.
class TweenRoutineTest : public ::testing::Test {
protected:
    TweenRoutineTest() {
        platform::Paths::SetPersistentDataPath(_data.path());
        platform::EngineOptions options;
        options.fixedTimeStep = 0.25f;
        options.maximumTimeStep = 1.0f;
        _engine = std::make_unique<platform::Engine>(options);
        // The first step of a routine runs inside the call that starts it, with this frame's step.
        _engine->Tick();
    }
    // The engine goes first, while the data path is still set. Left to member destruction it would
    // outlive this body, and the path would be cleared under a live engine.
    ~TweenRoutineTest() override {
        _engine.reset();
        platform::Paths::SetPersistentDataPath({});
    }

    // Members are destroyed in reverse order, so the log capture, declared first, is the last to
    // go, and the folder is still there whenever the engine is freed.
    testing_support::LogCapture _log;
    testing_support::TempFolder _data;
    std::unique_ptr<platform::Engine> _engine;
};

TEST_F(TweenRoutineTest, EachFamilyDeliversOneValuePerFrameAndEndsOnTime) {
    // The start function receives both callbacks and returns the routine, which hides the
    // differing arguments of the families. The length of the values list matters too: it also
    // fixes the frame on which the end is expected.
    struct RoutineCase {
        const char* name;
        std::function<platform::Routine(Tween::OnGoing, Tween::OnEnd)> start;
        std::vector<float> values;
    };
    // The families differ in where they begin and stop. EasyOut starts one step in, at time 0.25,
    // reaches 1 at the fourth value and delivers it once more; the 10..20 row scales the same
    // shape, 10 + 10 * 0.1 = 11. EasyIn mirrors it but does not repeat its last value. The Bezier
    // routines start at time 0 and stop before the end value, so 0..10 gives 7.5 last and never
    // 10. With no duration exactly one value still comes: the end for EasyOut, the first argument
    // for the other two.
    const std::vector<RoutineCase> cases = {
        {"EasyOut over 1 s",
         [](auto on, auto end) { return Tween::EasyOut(1.0f, on, end); },
         {0.1f, 0.5f, 0.9f, 1, 1}},
        {"EasyOut 10..20 over 1 s",
         [](auto on, auto end) { return Tween::EasyOut(10.0f, 20.0f, 1.0f, on, end); },
         {11, 15, 19, 20, 20}},
        {"EasyIn over 1 s",
         [](auto on, auto end) { return Tween::EasyIn(1.0f, on, end); },
         {0.9f, 0.5f, 0.1f, 0}},
        {"Bezier_Linear 0..10 over 1 s",
         [](auto on, auto end) { return Tween::Bezier_Linear(0.0f, 10.0f, 1.0f, on, end); },
         {0, 2.5f, 5, 7.5f}},
        {"Bezier_Cubic over 1 s",
         [](auto on, auto end) { return Tween::Bezier_Cubic(1.0f, on, end); },
         {0, 0.75f, 1, 0.75f}},
        {"EasyOut of no duration", [](auto on, auto end) { return Tween::EasyOut(0.0f, on, end); }, {1}},
        {"EasyIn of no duration",
         [](auto on, auto end) { return Tween::EasyIn(2.0f, 3.0f, 0.0f, on, end); },
         {2}},
        {"Bezier_Quadratic of no duration",
         [](auto on, auto end) { return Tween::Bezier_Quadratic(5.0f, 9.0f, 0.0f, 0.0f, 0.0f, on, end); },
         {5}},
    };
    for (const RoutineCase& c : cases) {
        std::vector<float> values;
        std::vector<std::size_t> valuesAtEachFrame;
        int ends = 0;
        std::size_t valuesWhenEnded = 0;
        int framesToEnd = 0;
        // The end callback captures this by reference and so reads the frame being ticked; 0
        // stands for the starting call itself. It must therefore be declared outside the loop
        // below.
        int frame = 0;
        Tamboro::Tools::CoroutineHolder::HoldCoroutine(c.start([&](float v) { values.push_back(v); },
                                                               [&] {
                                                                   ++ends;
                                                                   valuesWhenEnded = values.size();
                                                                   framesToEnd = frame;
                                                               }));
        // Entry 0 counts the values delivered by the starting call, and entry i those delivered
        // after i ticks.
        valuesAtEachFrame.push_back(values.size());
        // The longest case ends on frame 5, so ten ticks leave room for a late value or a second
        // end call to show up.
        for (frame = 1; frame <= 10; ++frame) {
            _engine->Tick();
            valuesAtEachFrame.push_back(values.size());
        }
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(values.size(), c.values.size()) << c.name;
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_NEAR(values[i], c.values[i], 1e-5f) << c.name << " value " << i;
            // One value a frame, the first inside the start call.
            EXPECT_EQ(valuesAtEachFrame[i], i + 1) << c.name << " value " << i;
        }
        EXPECT_EQ(ends, 1) << c.name;
        // The count was taken inside the end callback, so this proves that no value arrives after
        // the end.
        EXPECT_EQ(valuesWhenEnded, c.values.size()) << c.name;
        // The end comes one frame after the last value.
        EXPECT_EQ(framesToEnd, static_cast<int>(c.values.size())) << c.name;
    }
}

// With no value callback the routine gives up instead of calling an empty function. It gets the
// starting call and one more tick, yet a single error is expected, so the message must not repeat
// with every frame.
TEST_F(TweenRoutineTest, ARoutineWithoutItsValueCallbackLogsAndEnds) {
    bool ended = false;
    Tamboro::Tools::CoroutineHolder::HoldCoroutine(Tween::EasyOut(1.0f, nullptr, [&] { ended = true; }));
    _engine->Tick();
    EXPECT_FALSE(ended);
    EXPECT_EQ(_log.Count(platform::LogLevel::Error, "without its value callback"), 1);
}

} // namespace
