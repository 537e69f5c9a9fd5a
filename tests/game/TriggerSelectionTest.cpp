/*
 * Fires trigger records at interactions and checks which reactions run, when and in what order.
 * Each reaction calls a recorder through its event list, and the recorder appends a line to one
 * list shared by the whole file, so the expected values are mostly ordered lists of notes. The
 * fixture empties that list, builds a detached lantern template and makes its own registry the one
 * that is looked up. Plain records reach the interaction they name, while records marked global
 * reach the live copies the registry knows.
 */
#include "game/TriggerSelection.h"

#include "game/InteractablePrefab.h"
#include "game/TriggerInteraction.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using Tamboro::ZibboGloomfen::InteractablePrefab;
using Tamboro::ZibboGloomfen::TriggerInteraction;
using Tamboro::ZibboGloomfen::TriggerSelection;
using Conditions = TriggerSelection::Conditions;

// Shared by every recorder, so the order across objects shows. Tests with several phases clear it
// between them.
std::vector<std::string> notes;

/// What the interactions' scene event lists call.
class Recorder : public platform::Behaviour {
public:
    std::string label;
    /// When set, each note tells whether this object is active then.
    platform::Ref<platform::SceneObject> watched;
    // Gives for example "X one dark": the label, the text from the event, then the state of the
    // watched object at the moment of the call.
    void Note(const std::string& text) {
        std::string note = label + " " + text;
        if (watched) {
            note += watched->activeSelf() ? " lit" : " dark";
        }
        notes.push_back(note);
    }
};

// Answer names the operation by the string "Note", so the name registered here has to match it.
const auto recorderRegistration =
    platform::RegisterClass<Recorder, platform::Behaviour>("Tamboro.ZibboGloomfen.Tests.Recorder")
        .Field("label", &Recorder::label)
        .Operation("Note", &Recorder::Note);

// The meaning of min depends on the condition: a delay in seconds for Timed, the lower bound of
// the delay for RangeTimed, a chance from 0 to 1 for Percentage.
TriggerSelection Selection(TriggerInteraction* from, std::vector<std::string> ids,
                           Conditions condition = Conditions::Default, float min = 0.0f, float max = 0.0f) {
    TriggerSelection selection;
    selection.from = from;
    selection.triggerSelected = std::move(ids);
    selection.typeCondition = condition;
    selection.min = min;
    selection.max = max;
    return selection;
}

Tamboro::Tools::AnimationTrigger Switch(platform::SceneObject* target, const std::string& word) {
    Tamboro::Tools::AnimationTrigger trigger;
    trigger.item = target;
    trigger.trigger = word;
    return trigger;
}

/// An interaction with a recorder beside it; each reaction notes its id through its event list.
struct Target {
    platform::SceneObject* object;
    TriggerInteraction* interaction;
    Recorder* recorder;

    // Adds a reaction to the id that notes the id itself, so Answer("go") on X yields "X go". Use
    // the returned reference before the next call on the same target, since that call appends to
    // the same list.
    TriggerInteraction::Tuple& Answer(const std::string& id, std::vector<TriggerSelection> selections = {}) {
        TriggerInteraction::Tuple tuple;
        tuple.idTriggerType = id;
        tuple.selections = std::move(selections);
        platform::EventArgument argument;
        argument.kind = platform::EventArgument::Kind::String;
        argument.stringValue = id;
        tuple.events.calls().push_back({recorder, "Note", argument});
        interaction->interactions.push_back(std::move(tuple));
        return interaction->interactions.back();
    }
};

class TriggerSelectionTest : public testing_support::EngineFixture {
protected:
    TriggerSelectionTest() {
        notes.clear();
        lanternTemplate = platform::SceneObject::CreateDetached("Lantern");
        Target lantern = Build(*lanternTemplate, "template");
        lantern.Answer("light");
        // The null entry makes the tests run against a registry list that has an empty slot.
        registry.prefabs = {lantern.interaction, nullptr};
        InteractablePrefab::SetSource([this] { return std::vector<InteractablePrefab*>{&registry}; });
    }
    // The source captures this fixture, so it is replaced before the registry is destroyed.
    ~TriggerSelectionTest() override { InteractablePrefab::SetSource({}); }

    static Target Build(platform::SceneObject& object, const std::string& label) {
        auto* interaction = object.AddComponent<TriggerInteraction>();
        auto* recorder = object.AddComponent<Recorder>();
        recorder->label = label;
        return {&object, interaction, recorder};
    }
    Target Make(const std::string& label) { return Build(*CreateObject(label), label); }

    // The copy brings the template's answer to "light" with it. Only the label is set anew, so
    // that notes tell the copies apart.
    Target Copy(const std::string& label) {
        platform::SceneObject* copy = platform::Instantiate(*lanternTemplate);
        Target target{copy, copy->GetComponent<TriggerInteraction>(), copy->GetComponent<Recorder>()};
        target.recorder->label = label;
        return target;
    }

    InteractablePrefab registry;
    std::unique_ptr<platform::SceneObject> lanternTemplate;
};

TEST_F(TriggerSelectionTest, ConditionsDecideWhenTheRecordFires) {
    struct Case {
        const char* label;
        Conditions condition;
        float min, max;
        int firedAtOnce;
        // Above 0 the firing is expected around that time, at 0 nothing more is checked, and below
        // 0 a further second must stay silent.
        float delay;
    };
    const Case cases[] = {
        {"default", Conditions::Default, 0, 0, 1, 0},
        {"timed zero takes the immediate path", Conditions::Timed, 0, 0, 1, 0},
        {"timed", Conditions::Timed, 0.5f, 0, 0, 0.5f},
        {"range of equal bounds", Conditions::RangeTimed, 2, 2, 0, 2},
        {"certain", Conditions::Percentage, 1, 0, 1, 0},
        {"outside the four values", static_cast<Conditions>(7), 0, 0, 0, -1},
    };
    Target x = Make("X");
    x.Answer("go");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        notes.clear();
        TriggerSelection selection = Selection(x.interaction, {"go"}, c.condition, c.min, c.max);
        selection.FireEvents();
        EXPECT_EQ(notes.size(), static_cast<std::size_t>(c.firedAtOnce));
        if (c.delay > 0) {
            // Brackets the due time: a delay of 0.5 s must be quiet at 0.45 s and noted by 0.55 s.
            StepSeconds(c.delay - 0.05f);
            EXPECT_TRUE(notes.empty());
            StepSeconds(0.1f);
            EXPECT_EQ(notes, (std::vector<std::string>{"X go"}));
        } else if (c.delay < 0) {
            StepSeconds(1);
            EXPECT_TRUE(notes.empty());
        }
    }
}

TEST_F(TriggerSelectionTest, AChanceOfZeroFiresOnlyOnADrawOfExactlyZero) {
    Target x = Make("X");
    x.Answer("go");
    TriggerSelection never = Selection(x.interaction, {"go"}, Conditions::Percentage, 0.0f);
    // Many draws, because a single quiet one would also be likely with a small chance above zero.
    for (int i = 0; i < 200; ++i) {
        never.FireEvents();
    }
    EXPECT_TRUE(notes.empty());
}

TEST_F(TriggerSelectionTest, NothingFiresWithoutATargetIdsOrAnAnswer) {
    Target x = Make("X");
    x.Answer("go");
    TriggerSelection absent = Selection(nullptr, {"go"});
    TriggerSelection empty = Selection(x.interaction, {});
    TriggerSelection unanswered = Selection(x.interaction, {"nobody"});
    TriggerSelection gone = Selection(Make("Y").interaction, {"go"});
    // The record was set with a live interaction. After the destruction and one frame, From()
    // answers null, and firing must cope with that.
    world().Destroy(gone.From());
    StepFrames(1);
    // In order: no target, no ids, an id that no reaction answers, and a target that has been
    // destroyed.
    for (TriggerSelection* selection : {&absent, &empty, &unanswered, &gone}) {
        selection->FireEvents();
    }
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(gone.From(), nullptr);
}

TEST_F(TriggerSelectionTest, OneRandomDelayIsSharedByEveryIdAndInteraction) {
    Target x = Make("X");
    x.Answer("a");
    x.Answer("b");
    registry.prefabs.push_back(x.interaction);
    registry.Init();
    // This object has the same name as the first, "X", and only its recorder label differs.
    Target copy = Build(*CreateObject("X"), "X2");
    copy.Answer("a");
    copy.Answer("b");
    TriggerSelection global = Selection(x.interaction, {"a", "b"}, Conditions::RangeTimed, 1.0f, 3.0f);
    global.useGlobal = true;
    // Registering x here puts it behind the second object, which is why X2 comes first for each id
    // below.
    registry.Register(x.interaction);
    global.FireEvents();
    int frames = 0;
    // Stops in the first frame that brings a note. The limit of 240 frames lies above the longest
    // delay, 3 s or 180 frames, so a record that never fires ends the loop too.
    while (notes.empty() && frames < 4 * 60) {
        StepFrames(1);
        ++frames;
    }
    // The lower bound of 1 s is 60 frames.
    EXPECT_GE(frames, 60);
    // All four notes must be there in the frame that ended the loop, which separate delays would
    // hardly give. The order shows that one id goes to all interactions before the next id starts.
    EXPECT_EQ(notes, (std::vector<std::string>{"X2 a", "X a", "X2 b", "X b"}));
}

TEST_F(TriggerSelectionTest, AChainWithoutDelayEndsBeforeTheNextIdStarts) {
    Target x = Make("X");
    Target y = Make("Y");
    Target z = Make("Z");
    platform::SceneObject* lamp = CreateObject("Lamp");
    x.recorder->watched = lamp;
    // Animation triggers first, then the further records, then the scene events.
    x.Answer("one", {Selection(y.interaction, {"deep"})}).triggers.push_back(Switch(lamp, "disable"));
    x.Answer("two").triggers.push_back(Switch(lamp, "enable"));
    // A second reaction to the same id, which must also run before "two" begins. Its default
    // trigger names no item and leaves the lamp as it is, so this note is dark as well.
    x.Answer("one").triggers.emplace_back();
    y.Answer("deep", {Selection(z.interaction, {"deeper"})});
    z.Answer("deeper");
    Selection(x.interaction, {"one", "two"}).FireEvents();
    // Reaction "one" darkens the lamp, then runs its record down through Y to Z before its own
    // event, so the deepest note comes first. The lamp is lit again only when "two" starts.
    EXPECT_EQ(notes,
              (std::vector<std::string>{"Z deeper", "Y deep", "X one dark", "X one dark", "X two lit"}));
}

TEST_F(TriggerSelectionTest, ASelfReferenceIsSkippedWhileATwoStepCycleRecurses) {
    Target x = Make("X");
    Target y = Make("Y");
    // The first record leads from X's "ping" straight back to it and is skipped, otherwise it
    // would call itself without end. The second returns to X by way of Y, which is not held back;
    // it ends because "end" has no records of its own.
    x.Answer("ping", {Selection(x.interaction, {"ping"}), Selection(y.interaction, {"pong"})});
    x.Answer("end");
    y.Answer("pong", {Selection(x.interaction, {"end"})});
    Selection(x.interaction, {"ping"}).FireEvents();
    EXPECT_EQ(notes, (std::vector<std::string>{"X end", "Y pong", "X ping"}));
}

TEST_F(TriggerSelectionTest, GlobalRecordsFireTheLiveCopiesInRegistrationOrder) {
    Target first = Copy("first");
    Target doomed = Copy("doomed");
    Copy("last");
    Target stranger = Make("stranger");
    stranger.Answer("light");
    // Registered, but not a copy of a listed prefab, so its answer to "light" must not be noted.
    registry.Register(stranger.interaction);
    // Registering a copy again must neither fire it twice nor move it from its place.
    registry.Register(first.interaction);
    world().Destroy(doomed.object);
    StepFrames(1);

    // The record names the template's interaction, which serves to find the copies and is not
    // fired itself.
    TriggerSelection global = Selection(registry.prefabs[0].get(), {"light"});
    global.useGlobal = true;
    global.FireEvents();
    EXPECT_EQ(notes, (std::vector<std::string>{"first light", "last light"}));

    // The registry's own list: copies made later are fired, copies gone later are not.
    notes.clear();
    Copy("late");
    world().Destroy(first.object);
    StepFrames(1);
    global.FireEvents();
    EXPECT_EQ(notes, (std::vector<std::string>{"last light", "late light"}));

    notes.clear();
    // The stranger is not among the registry's prefabs, so a global record naming it finds no
    // selection and does not fall back to the stranger itself.
    TriggerSelection unknown = Selection(stranger.interaction, {"light"});
    unknown.useGlobal = true;
    unknown.FireEvents();
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(unknown.selection(), nullptr);
}

TEST_F(TriggerSelectionTest, DeactivatingATargetCancelsOnlyItsPendingFiring) {
    Target x = Make("X");
    Target y = Make("Y");
    x.Answer("go");
    y.Answer("go");
    TriggerSelection toX = Selection(x.interaction, {"go"}, Conditions::Timed, 1.0f);
    TriggerSelection toY = Selection(y.interaction, {"go"}, Conditions::Timed, 1.0f);
    toX.FireEvents();
    toY.FireEvents();
    StepSeconds(0.5f);
    // Half way through both delays. The wait that follows runs to 1.5 s, past the due time of 1 s,
    // so only Y may be noted.
    x.object->SetActive(false);
    StepSeconds(1.0f);
    EXPECT_EQ(notes, (std::vector<std::string>{"Y go"}));

    // Inactive when scheduled: dropped without a word.
    notes.clear();
    toX.FireEvents();
    // Activating the target afterwards must revive neither this firing nor the one cancelled
    // above.
    x.object->SetActive(true);
    StepSeconds(1.5f);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);

    // Fired while active, the same record works again, so nothing of the cancelled firings
    // lingers.
    toX.FireEvents();
    StepSeconds(1.05f);
    EXPECT_EQ(notes, (std::vector<std::string>{"X go"}));
}

} // namespace

namespace {

TEST_F(TriggerSelectionTest, WithoutTheRegistryAssetOnlyGlobalRecordsStayQuiet) {
    // Replaces the fixture's source before any interaction is made in this test, so every lookup
    // finds an empty list.
    InteractablePrefab::SetSource([] { return std::vector<InteractablePrefab*>{}; });
    Target x = Make("X");
    Target lantern = Make("Lantern");
    x.Answer("go");
    lantern.Answer("light");
    // Two interactions were made, yet the missing registry is reported once.
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "no asset in the resource folder"), 1);

    TriggerSelection global = Selection(lantern.interaction, {"light"});
    global.useGlobal = true;
    global.FireEvents();
    Selection(x.interaction, {"go"}).FireEvents();
    EXPECT_EQ(notes, (std::vector<std::string>{"X go"}));
}

} // namespace
