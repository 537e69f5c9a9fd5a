/*
 * Fires selectors at a tally controller and checks when, how often and in what order the chosen
 * containers play. A selector decides by its condition whether to play now, later or by chance,
 * and keeps delayed commands as pending jobs that can be paused, resumed or aborted. The tests
 * read the shared list of plays for the effect, and the selector's delay, lifetime and running
 * state for what is still to come.
 */
#include "animation/Selector.h"

#include "TallyController.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using animation_tests::plays;
using animation_tests::TallyController;
using Tamboro::Tools::SelectionPlayType;
using Tamboro::Tools::Selector;
using Conditions = Selector::Conditions;
using PlayType = SelectionPlayType::PlayType;

class SelectorTest : public testing_support::EngineFixture {
protected:
    SelectorTest() {
        // The list of plays is global, so it is emptied before each test.
        plays.clear();
        bells = CreateObject("Bells")->AddComponent<TallyController>();
        bells->Add("ding", 1.0f);
        bells->Add("hum", -1.0f);
    }

    // What min means depends on the condition: the delay for a timed one, the chance from 0 to 1
    // for a percentage, and the lower end of the drawn delay for a range, where max is the upper
    // end.
    Selector Make(Conditions condition, float min, std::vector<std::string> ids, float max = 0.0f) {
        Selector selector;
        selector.typeCondition = condition;
        selector.min = min;
        selector.max = max;
        selector.controller = bells;
        for (std::string& id : ids) {
            selector.selectedValues.push_back({std::move(id), PlayType::Play});
        }
        return selector;
    }

    TallyController* bells = nullptr;
};

TEST_F(SelectorTest, ATimedCommandPausedOnTheWayRunsItsRestAfterTheResume) {
    Selector selector = Make(Conditions::Timed, 2.0f, {"ding"});
    selector.Fire();
    EXPECT_TRUE(selector.running());
    StepSeconds(1.0f);
    selector.Pause();
    // The pause at 1 s leaves 1 s of the 2 s delay, and these 5 s take nothing from it. After the
    // resume, 0.9 s is still too early and 1.1 s is enough.
    StepSeconds(5.0f);
    EXPECT_TRUE(plays.empty());
    EXPECT_NEAR(selector.GetDelay(), 1.0f, 0.02f);
    selector.Resume();
    StepSeconds(0.9f);
    EXPECT_TRUE(plays.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(plays, std::vector<std::string>{"ding"});
    // The selector is asked whether it is running one frame after the command has fired, when the
    // finished job no longer counts.
    StepFrames(1);
    EXPECT_FALSE(selector.running());
}

TEST_F(SelectorTest, AbortDropsPendingCommands) {
    Selector selector = Make(Conditions::Timed, 1.0f, {"ding"});
    selector.Fire();
    selector.Abort();
    // The delay is zero straight after the abort, before any frame has run.
    EXPECT_EQ(selector.GetDelay(), 0.0f);
    StepSeconds(2.0f);
    EXPECT_TRUE(plays.empty());
    EXPECT_FALSE(selector.running());
}

TEST_F(SelectorTest, PercentageFiresByChance) {
    struct Case {
        float min;
        int atLeast;
        int atMost;
    };
    // Chances 0 and 1 must be exact. At 0.5 the mean of 200 shots is 100 with a deviation of about
    // 7, so 60 to 140 leaves more than five deviations on either side.
    for (const Case& c : {Case{0.0f, 0, 0}, Case{1.0f, 200, 200}, Case{0.5f, 60, 140}}) {
        plays.clear();
        Selector selector = Make(Conditions::Percentage, c.min, {"ding"});
        for (int i = 0; i < 200; ++i) {
            selector.Fire();
        }
        EXPECT_GE(static_cast<int>(plays.size()), c.atLeast) << c.min;
        EXPECT_LE(static_cast<int>(plays.size()), c.atMost) << c.min;
    }
}

TEST_F(SelectorTest, RangeTimedDrawsOneDelayInItsRange) {
    Selector selector = Make(Conditions::RangeTimed, 1.0f, {"ding"}, 2.0f);
    selector.Fire();
    // The delay is drawn once, when firing. Reading it here lets the test check just before and
    // just after that very moment.
    const float delay = selector.GetDelay();
    EXPECT_GE(delay, 1.0f);
    EXPECT_LE(delay, 2.0f);
    StepSeconds(delay - 0.05f);
    EXPECT_TRUE(plays.empty());
    StepSeconds(0.1f);
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(SelectorTest, EntriesPlayInOrderTwiceWhenListedTwiceAndEmptyOnesAreSkipped) {
    Selector selector = Make(Conditions::Default, 0.0f, {"ding", "", "hum", "ding"});
    selector.Fire();
    EXPECT_EQ(plays, (std::vector<std::string>{"ding", "hum", "ding"}));
    // Listing the same identifier twice starts two separate players rather than restarting one.
    EXPECT_EQ(bells->GetPlayers("ding")->size(), 2u);
    // The endless hum outweighs the finite dings, so the lifetime of the whole selector is -1.
    EXPECT_EQ(selector.GetLifetime(), -1.0f);
}

TEST_F(SelectorTest, ForcedCommandsIgnoreThePlayTypeAndReachRunningPlayers) {
    Selector selector = Make(Conditions::Default, 0.0f, {"ding"});
    // Fired normally, this entry would abort. Pause and Resume must override that and act on the
    // player started directly on the controller, not by this selector.
    selector.selectedValues.front().playType = PlayType::Abort;
    bells->Play("ding");
    selector.Pause();
    EXPECT_TRUE(bells->GetPlayers("ding")->front()->IsPaused());
    selector.Resume();
    EXPECT_FALSE(bells->GetPlayers("ding")->front()->IsPaused());
    EXPECT_NEAR(selector.GetLifetime(), 1.0f, 0.001f);
    selector.Abort();
    StepFrames(1);
    EXPECT_TRUE(bells->GetPlayers("ding")->empty());
}

TEST_F(SelectorTest, WithoutAControllerNothingHappens) {
    Selector selector = Make(Conditions::Timed, 1.0f, {"ding"});
    // With no target, firing must not even queue the timed command, so the selector is not running
    // afterwards.
    selector.controller = nullptr;
    selector.Fire();
    selector.Pause();
    EXPECT_FALSE(selector.running());
    EXPECT_EQ(selector.GetLifetime(), 0.0f);
    StepSeconds(2.0f);
    EXPECT_TRUE(plays.empty());
}

TEST_F(SelectorTest, ACopyStartsWithoutTheOriginalsPendingCommands) {
    Selector selector = Make(Conditions::Timed, 1.0f, {"ding"});
    selector.Fire();
    // The copy takes the settings but not the pending job. Had the job been copied too, the ding
    // would play twice.
    const Selector copy = selector;
    EXPECT_TRUE(copy.delayed().empty());
    EXPECT_FALSE(copy.running());
    EXPECT_EQ(copy.selectedValues.size(), 1u);
    StepSeconds(1.1f);
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(SelectorTest, PendingCommandsOutliveTheRecordThatFiredThem) {
    {
        // The selector is destroyed at the end of this block, well before its 0.5 s are up, so the
        // pending command cannot depend on it.
        Selector selector = Make(Conditions::Timed, 0.5f, {"ding"});
        selector.Fire();
    }
    StepSeconds(0.6f);
    EXPECT_EQ(plays.size(), 1u);
}

} // namespace
