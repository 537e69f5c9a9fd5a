/*
 * Exercises the gate through its keys: filling and erasing slots, the range of accepted ages, the
 * turn of the year and dismissal. The check follows the fourth digit after a short delay, and the
 * answer comes only once the panel has hidden. One request is held at a time, so a test must
 * finish or dismiss it before asking again.
 */
#include "GateScene.h"

namespace {

using gate_testing::GateScene;
using Tamboro::Tools::ParentalCheckManager;

class ParentalGateTest : public GateScene {};

TEST_F(ParentalGateTest, TheKeysAreBuiltZeroToNineAndDigitsFillTheSlotsInOrder) {
    EXPECT_EQ(gate->sceneObject().name(), "Gate<ParentalCheckManager>");
    Ask();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Slots(), "____");
    PressKey(1);
    PressKey(9);
    EXPECT_EQ(Slots(), "19__");
    PressErase();
    EXPECT_EQ(Slots(), "1___");
    PressErase();
    // One erase more than there are digits: the index stays at 0 instead of going negative.
    PressErase();
    EXPECT_EQ(Slots(), "____");
    EXPECT_EQ(gate->answersIndex(), 0);
    PressKey(1);
    PressKey(9);
    PressKey(8);
    PressKey(0);
    // A fifth digit pressed before the check has run is dropped.
    PressKey(7);
    EXPECT_EQ(Slots(), "1980");
    StepSeconds(0.2f);
    EXPECT_TRUE(gate->rightAnswer());
}

TEST_F(ParentalGateTest, AgesAtBothEdgesOfTheRangeOpenAndOneBeyondIsWrong) {
    // The clock says 2024, so these are ages 18, 100, 17, 101 and 2024.
    const std::pair<const char*, bool> cases[] = {
        {"2006", true}, {"1924", true}, {"2007", false}, {"1923", false}, {"0000", false},
    };
    for (const auto& [year, right] : cases) {
        SCOPED_TRACE(year);
        Ask();
        Type(year);
        if (right) {
            EXPECT_FALSE(answer.has_value());
            StepSeconds(0.6f);
            EXPECT_EQ(answer, std::optional<bool>(true));
            EXPECT_FALSE(PanelShown());
            EXPECT_EQ(gate->type(), ParentalCheckManager::TypeCheck::None);
        } else {
            // Cleared for another try, still waiting.
            EXPECT_EQ(Slots(), "____");
            EXPECT_TRUE(PanelShown());
            EXPECT_FALSE(answer.has_value());
            // A wrong year leaves the request open; without dismissing it, the next round's Ask
            // would be ignored.
            PressBack();
            StepSeconds(0.6f);
            EXPECT_EQ(answer, std::optional<bool>(false));
        }
    }
}

TEST_F(ParentalGateTest, TheDeviceYearTurnsAtNewYear) {
    SetToday(2024, 12, 31, 23, 59);
    Ask();
    Type("2007");
    EXPECT_EQ(Slots(), "____");
    // A minute later the same request accepts 2007, as 2025 - 2007 is 18. The year is read at each
    // check, not when the gate opens.
    SetToday(2025, 1, 1, 0, 0);
    Type("2007");
    StepSeconds(0.6f);
    EXPECT_EQ(answer, std::optional<bool>(true));
}

TEST_F(ParentalGateTest, ADismissedGateAnswersFalseOnlyOnceHiddenAndASecondRequestIsIgnored) {
    Ask();
    bool secondCalled = false;
    gate->NewControl([&](bool) { secondCalled = true; });
    PressKey(2);
    PressBack();
    StepSeconds(0.3f);
    // Halfway through the hide, the panel is still up and the caller has heard nothing.
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(answer.has_value());
    StepSeconds(0.3f);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(answer, std::optional<bool>(false));
    // The second request was dropped, not queued behind the first.
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(Slots(), "____");

    // Idle again: a new request is taken, and a quit button dismisses it too.
    Ask();
    gate->buttonsQuit.front()->Press();
    StepSeconds(0.6f);
    EXPECT_EQ(answer, std::optional<bool>(false));
}

} // namespace
