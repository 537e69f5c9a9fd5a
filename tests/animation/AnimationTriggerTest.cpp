/*
 * Checks how an animation trigger record resolves its name, switches its target on or off and
 * writes animator parameters. Each test builds records with Record, plays them and reads the
 * outcome from the fixture's ghost object, its animator and the log. Since one animator serves a
 * whole test, values are put back between steps where an earlier result could hide a failure. The
 * last test also covers playing lists and the GameActions shortcuts.
 */
#include "animation/AnimationTrigger.h"

#include "TriggerFixture.h"
#include "animation/AnimationTrigger_Extensions.h"
#include "core/GameActions.h"

using namespace Tamboro::Tools;
using platform::SceneObject;

namespace {

using AnimationTriggerTest = animation_tests::TriggerFixture;

// The defaults give a plain trigger without delay, so a test names only the settings it is about.
AnimationTrigger Record(SceneObject* target, std::string name, TypeTrigger typeClass = TypeTrigger::Trigger,
                        float delay = 0.0f) {
    AnimationTrigger record;
    record.item = target;
    record.trigger = std::move(name);
    record.typeClass = typeClass;
    record.delay = delay;
    return record;
}

TEST_F(AnimationTriggerTest, ResolvesIgnoringCaseAndKeepsTheExactSpelling) {
    AnimationTrigger record = Record(ghost, "rEVEAL");
    record.Play();
    EXPECT_TRUE(record.init);
    EXPECT_EQ(record.trigger, "Reveal");
    EXPECT_EQ(record.type, 9);
    EXPECT_EQ(record.animator.get(), animator);
    EXPECT_TRUE(animator->GetBool("Reveal"));

    AnimationTrigger unknown = Record(ghost, "Dance");
    // Set beforehand so that the check after Play can show a failed lookup leaves the type alone.
    unknown.type = 9;
    unknown.Play();
    EXPECT_EQ(unknown.trigger, "Dance");
    EXPECT_EQ(unknown.type, 9);
    EXPECT_TRUE(log().Contains("parameter 'Dance' does not exist"));
}

TEST_F(AnimationTriggerTest, TheTwoWordsComeBeforeAnyParameter) {
    for (const char* word : {"disable", "DISABLE", "DiSaBlE"}) {
        // The previous word switched the object off, so it has to be active again for the next
        // spelling to prove anything.
        ghost->SetActive(true);
        AnimationTrigger record = Record(ghost, word);
        // Even a record that forces its target active must leave it inactive when the word is a
        // disable.
        record.forceEnabled = true;
        record.Play();
        EXPECT_FALSE(ghost->activeSelf()) << word;
    }
    // The object is inactive and its animator disabled at this point, so the one word has to bring
    // both back.
    animator->SetEnabled(false);
    AnimationTrigger enable = Record(ghost, "Enable");
    enable.Play();
    EXPECT_TRUE(ghost->activeSelf());
    EXPECT_TRUE(animator->enabled());
    EXPECT_FALSE(animator->GetBool("Reveal"));

    // With no target there is nothing to switch, and Play must return without finding an animator.
    AnimationTrigger nothing = Record(nullptr, "enable");
    nothing.Play();
    EXPECT_EQ(nothing.animator.get(), nullptr);
}

TEST_F(AnimationTriggerTest, ForceEnabledAndInactiveParents) {
    ghost->SetActive(false);
    AnimationTrigger record = Record(ghost, "Reveal");
    record.forceEnabled = false;
    record.Play();
    EXPECT_FALSE(ghost->activeSelf());
    EXPECT_FALSE(animator->GetBool("Reveal"));

    record.forceEnabled = true;
    record.Play();
    EXPECT_TRUE(ghost->activeSelf());
    EXPECT_TRUE(animator->GetBool("Reveal"));
    // Reveal is still set from the play above, and the last check expects it unset.
    animator->ResetTrigger("Reveal");

    SceneObject* parent = CreateObject("Grave");
    ghost->SetParentObject(parent);
    parent->SetActive(false);
    // The record still forces its target active, but that cannot make up for an inactive parent.
    record.Play();
    EXPECT_FALSE(animator->GetBool("Reveal")) << "the target is not active in the hierarchy";
}

// One delay field carries the value for every parameter type. Integers round halves to the even
// neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. For a boolean under Delayed, 0.1 counts
// as true and 0 as false, while under Trigger even 5 gives false.
TEST_F(AnimationTriggerTest, ValuesByParameterType) {
    struct Case {
        const char* parameter;
        TypeTrigger typeClass;
        float delay;
        float floatValue;
        int intValue;
        bool boolValue;
    };
    const Case cases[] = {
        {"speed", TypeTrigger::Delayed, 2.0f, 2.0f, 0, false},
        {"mood", TypeTrigger::Delayed, 2.5f, 0, 2, false},
        {"mood", TypeTrigger::Delayed, 3.5f, 0, 4, false},
        {"mood", TypeTrigger::Delayed, -2.5f, 0, -2, false},
        {"mood", TypeTrigger::MinMax, 1.5f, 0, 2, false},
        {"mood", TypeTrigger::Delayed, 0.4f, 0, 0, false},
        {"shown", TypeTrigger::Delayed, 0.1f, 0, 0, true},
        {"shown", TypeTrigger::Delayed, 0.0f, 0, 0, false},
        {"shown", TypeTrigger::Trigger, 5.0f, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Starting from the opposite of the expected value makes a play that writes nothing fail
        // the check.
        animator->SetBool("Shown", !c.boolValue);
        AnimationTrigger record = Record(ghost, c.parameter, c.typeClass, c.delay);
        // Equal bounds leave MinMax a single possible value, so 1.5 reliably gives 2.
        record.maxDelay = c.delay;
        record.Play();
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), c.floatValue) << c.parameter << " " << c.delay;
        EXPECT_EQ(animator->GetInteger("Mood"), c.intValue) << c.parameter << " " << c.delay;
        if (std::string(c.parameter) == "shown") {
            EXPECT_EQ(animator->GetBool("Shown"), c.boolValue) << c.delay;
        }
        // Each row expects zero in the parameter it does not address, so nothing may carry over
        // from the row before.
        animator->SetFloat("Speed", 0);
        animator->SetInteger("Mood", 0);
    }
}

TEST_F(AnimationTriggerTest, ListsFireInOrderAndSkipAbsentEntries) {
    SceneObject* other = CreateObject("Other");
    AnimationTrigger hide = Record(other, "disable");
    AnimationTrigger reveal = Record(ghost, "Reveal");
    AnimationTrigger_Extensions::Play(std::vector<AnimationTrigger*>{});
    // Null entries stand before and between the records, so reaching the last one shows that a gap
    // does not end the list.
    AnimationTrigger_Extensions::Play(std::vector<AnimationTrigger*>{nullptr, &hide, nullptr, &reveal});
    EXPECT_FALSE(other->activeSelf());
    EXPECT_TRUE(animator->GetBool("Reveal"));

    // The game's shortcuts: a missing list does nothing; the animator forms fire triggers.
    GameActions::PlayAnimations(static_cast<std::vector<AnimationTrigger>*>(nullptr));
    // The list above already set Reveal and left the ghost active, so both are undone before the
    // shortcuts are tried.
    animator->ResetTrigger("Reveal");
    ghost->SetActive(false);
    // The lower-case name would be matched by a record, but here it goes to the animator as given
    // and is reported as unknown.
    GameActions::PlayAnimations(ghost, "reveal");
    EXPECT_TRUE(ghost->activeSelf()) << "forced active";
    EXPECT_TRUE(log().Contains("parameter 'reveal' does not exist")) << "no resolution on this path";
    GameActions::PlayAnimations(animator, "Reveal");
    EXPECT_TRUE(animator->GetBool("Reveal"));
}

} // namespace
