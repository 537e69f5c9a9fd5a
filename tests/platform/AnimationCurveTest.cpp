/*
 * Checks the values a curve gives before, on, between and after its keys, and the order in which
 * it holds them. The first test builds one curve of each kind and runs a table of times against
 * them. The second adds keys out of order and reads back their indices and the curve's ends.
 */
#include "platform/math/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(AnimationCurveTest, EvaluatesEachModeAndClampsOutsideTheKeys) {
    const AnimationCurve linear = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    // Flat at both ends, which makes it 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625.
    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    const AnimationCurve steps(
        {{0.0f, 5.0f, 0, 0, TangentMode::Constant}, {1.0f, 7.0f, 0, 0, TangentMode::Constant}});
    // A slope of 1 leaving the first key and arriving at the second: the straight line again.
    const AnimationCurve sloped({{0.0f, 0.0f, 1.0f, 1.0f, TangentMode::Smooth}, {2.0f, 2.0f, 1.0f, 1.0f}});
    // Without keys the value is 0, and a single key gives its own value at every time tried.
    const AnimationCurve empty;
    const AnimationCurve single({{2.0f, 4.0f}});
    struct Case {
        const char* name;
        const AnimationCurve& curve;
        float time;
        float expected;
    };
    const Case cases[] = {
        {"linear before", linear, 0.0f, 2.0f},
        {"linear first key", linear, 1.0f, 2.0f},
        {"linear middle", linear, 2.0f, 4.0f},
        {"linear quarter", linear, 1.5f, 3.0f},
        {"linear after", linear, 10.0f, 6.0f},
        {"ease start", ease, 0.0f, 0.0f},
        {"ease quarter", ease, 0.25f, 0.15625f},
        {"ease middle", ease, 0.5f, 0.5f},
        {"ease three quarters", ease, 0.75f, 0.84375f},
        {"ease end", ease, 1.0f, 1.0f},
        {"constant holds", steps, 0.99f, 5.0f},
        {"constant reaches the next key", steps, 1.0f, 7.0f},
        {"hermite with matching slopes", sloped, 0.5f, 0.5f},
        {"hermite middle", sloped, 1.0f, 1.0f},
        {"empty", empty, 3.0f, 0.0f},
        {"single key before", single, 0.0f, 4.0f},
        {"single key after", single, 9.0f, 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
    }
}

TEST(AnimationCurveTest, KeysStayInTimeOrder) {
    AnimationCurve curve;
    // AddKey returns the index at which the key was put. The key at 0 goes before the one at 1 and
    // gets 0 again. The key at 0.5 lands between them and gets 1.
    EXPECT_EQ(curve.AddKey(1.0f, 10.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.0f), 1);
    EXPECT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.startTime(), 0.0f);
    EXPECT_EQ(curve.endTime(), 1.0f);
    // Keys given to the constructor are sorted as well.
    const AnimationCurve unsorted({{1.0f, 1.0f}, {0.0f, 0.0f}});
    EXPECT_EQ(unsorted.keys().front().time, 0.0f);
}

} // namespace
