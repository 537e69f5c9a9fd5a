/*
 * Builds interactions, which are named lists of selectors, on a controller and plays them against
 * a tally controller that records what it was told to play. Playing an interaction yields a player
 * whose lifetime, pause, abort and release the tests follow while stepping time. The second
 * fixture adds a template with two live copies, so that global selectors can be checked through
 * the prefab registry. The registry is a fixture member, served through the asset source while the
 * fixture exists.
 */
#include "TallyController.h"
#include "animation/InteractablePrefab.h"
#include "animation/InteractionController.h"
#include "core/AssetSource.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using animation_tests::plays;
using animation_tests::TallyController;
using Tamboro::Tools::AssetSource;
using Tamboro::Tools::InteractablePrefab;
using Tamboro::Tools::InteractionContainer;
using Tamboro::Tools::InteractionController;
using Tamboro::Tools::InteractionPlayer;
using Tamboro::Tools::SelectionPlayType;
using Tamboro::Tools::Selector;
using Conditions = Selector::Conditions;

const auto tallyRegistration = platform::RegisterClass<TallyController, Tamboro::Tools::Controller>(
    "Tamboro.Tools.Tests.TallyController");

// Makes a selector that plays one identifier. For a timed condition, min is the delay in seconds.
Selector Command(Tamboro::Tools::Controller* target, const std::string& id,
                 Conditions condition = Conditions::Default, float min = 0.0f, bool global = false) {
    Selector selector;
    selector.controller = target;
    selector.typeCondition = condition;
    selector.min = min;
    selector.useGlobal = global;
    selector.selectedValues.push_back({id, SelectionPlayType::PlayType::Play});
    return selector;
}

// Returns the stored container, not the local one, so a caller can go on setting its fields, as
// the hidden owner test does.
InteractionContainer& AddInteraction(InteractionController& controller, const std::string& id,
                                     std::vector<Selector> selectors) {
    InteractionContainer container;
    container.name.value = id;
    container.reference = &controller;
    container.selectors = std::move(selectors);
    controller.resources.push_back(std::move(container));
    return controller.resources.back();
}

class InteractionTest : public testing_support::EngineFixture {
protected:
    InteractionTest() {
        // The list is a global shared by all tally controllers, so entries from an earlier test
        // would spoil the counts.
        plays.clear();
        registry.SetName("InteractablePrefab");
        // Both lookups answer the registry's name with the fixture's own registry and any other
        // name with nothing. They capture this, so they must not outlive the fixture.
        AssetSource::Set(
            [this](const std::string& name) -> platform::DataAsset* {
                return name == "InteractablePrefab" ? &registry : nullptr;
            },
            [this](const std::string& name) {
                return name == "InteractablePrefab" ? std::vector<platform::DataAsset*>{&registry}
                                                    : std::vector<platform::DataAsset*>{};
            });
        bells = CreateObject("Bells")->AddComponent<TallyController>();
        bells->Add("ding", 1.0f);
        bells->Add("hum", -1.0f);
        door = CreateObject("Door")->AddComponent<InteractionController>();
    }
    // Drops the lookups that point into this fixture before its members go away.
    ~InteractionTest() override { AssetSource::Set({}, {}); }

    // Gives null when the controller has no player list for the identifier, or when the list does
    // not hold exactly one player, so callers assert on the result first.
    std::shared_ptr<InteractionPlayer> Only(InteractionController& controller, const std::string& id) {
        const auto players = controller.GetPlayers(id);
        return players && players->size() == 1 ? players->front() : nullptr;
    }

    InteractablePrefab registry;
    TallyController* bells = nullptr;
    InteractionController* door = nullptr;
};

TEST_F(InteractionTest, LivesAsLongAsTheLongestThingItSetGoing) {
    struct Case {
        bool withDelay;
        float lifetime;
    };
    // With the timed command the lifetime is the larger of the 1 s ding and the 2 s delay. The
    // second that the delayed ding itself plays is not added, so the result is 2 s, not 3 s.
    for (const Case c : {Case{true, 2.0f}, Case{false, 1.0f}}) {
        door->resources.clear();
        std::vector<Selector> selectors{Command(bells, "ding")};
        if (c.withDelay) {
            selectors.push_back(Command(bells, "ding", Conditions::Timed, 2.0f));
        }
        AddInteraction(*door, "open", selectors);
        door->Play("open");
        const auto player = Only(*door, "open");
        ASSERT_NE(player, nullptr);
        EXPECT_NEAR(player->Lifetime(), c.lifetime, 0.001f);
        // Checks just before and just after the end: for 2 s, still held at 1.9 s and released at
        // 2.1 s.
        StepSeconds(c.lifetime - 0.1f);
        EXPECT_FALSE(player->IsReleased()) << c.lifetime;
        StepSeconds(0.2f);
        EXPECT_TRUE(player->IsReleased()) << c.lifetime;
        EXPECT_TRUE(door->GetPlayers("open")->empty());
    }
}

TEST_F(InteractionTest, AnEndlessRunEndsOnlyWhenAbortedAndTakesItsCommandsWithIt) {
    // The hum has no end, so it makes the whole run endless, whatever the finite 3 s delay beside
    // it.
    AddInteraction(*door, "open", {Command(bells, "hum"), Command(bells, "ding", Conditions::Timed, 3.0f)});
    door->Play("open");
    const auto player = Only(*door, "open");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Lifetime(), -1.0f);
    EXPECT_EQ(door->GetLifetime("open"), -1.0f);
    StepSeconds(2.0f);
    EXPECT_FALSE(player->IsReleased());

    door->Abort();
    StepFrames(2);
    EXPECT_TRUE(player->IsReleased());
    EXPECT_TRUE(bells->GetPlayers("hum")->empty());
    // Brings the total to 4 s, past the ding's 3 s delay. Had the abort left the command pending,
    // the ding would now be in the list.
    StepSeconds(2.0f);
    EXPECT_EQ(plays, std::vector<std::string>{"hum"});
}

TEST_F(InteractionTest, PausingTheRunHoldsItsDelayedCommands) {
    AddInteraction(*door, "open", {Command(bells, "ding", Conditions::Timed, 1.0f)});
    door->Play("open");
    door->Pause("open");
    // Three times the delay passes while paused. None of it counts, so after the resume the
    // command still needs its full second.
    StepSeconds(3.0f);
    EXPECT_TRUE(plays.empty());
    door->Resume("open");
    StepSeconds(1.1f);
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(InteractionTest, AHiddenOwnerWithFireEnabledPlaysNothing) {
    InteractionContainer& container = AddInteraction(*door, "open", {Command(bells, "ding")});
    container.fireEnabled = true;
    int events = 0;
    container.events.AddListener([&events] { ++events; });
    door->sceneObject().SetActive(false);
    door->Play("open");
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(plays.empty());
    // No value at all, rather than an empty list: the refused play did not even create an entry
    // for the identifier.
    EXPECT_FALSE(door->GetPlayers("open").has_value());

    door->sceneObject().SetActive(true);
    door->Play("open");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(InteractionTest, AnInteractionPlayingItselfIsCutShort) {
    // The first selector plays the interaction again from inside itself. The inner play is
    // refused, and the outer one goes on to its second selector, so the bell rings once.
    AddInteraction(*door, "open", {Command(door, "open"), Command(bells, "ding")});
    door->Play("open");
    EXPECT_EQ(plays.size(), 1u);
    EXPECT_EQ(door->GetPlayers("open")->size(), 1u);
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "Door: the interaction \"open\" plays itself"), 1);
}

/// A template "Lantern": an interaction "glow" that plays its own wick's "ding".
class GlobalInteractionTest : public InteractionTest {
protected:
    GlobalInteractionTest() {
        // The template is built detached, outside the scene; only the instantiated copies live
        // there.
        lantern = platform::SceneObject::CreateDetached("Lantern");
        auto* controller = lantern->AddComponent<InteractionController>();
        auto wick = platform::SceneObject::CreateDetached("Wick");
        auto* tally = wick->AddComponent<TallyController>();
        tally->Add("ding", 5.0f);
        // Ownership of the wick moves to the lantern. The object itself stays where it is, so the
        // tally pointer taken before remains usable below.
        lantern->AdoptChild(std::move(wick));
        AddInteraction(*controller, "glow", {Command(tally, "ding", Conditions::Timed, 1.0f)});
        registry.prefabs.emplace_back(controller);
        first = platform::Instantiate(*controller);
        second = platform::Instantiate(*controller);
    }

    // Owns the template for the fixture's life. The two copies belong to the world and can be
    // destroyed through it.
    std::unique_ptr<platform::SceneObject> lantern;
    InteractionController* first = nullptr;
    InteractionController* second = nullptr;
};

TEST_F(GlobalInteractionTest, AGlobalSelectorCommandsEveryLiveCopy) {
    // Names one copy, but being global it reaches both copies of the same template, so one shot
    // gives two plays after the 1 s delay.
    Selector selector = Command(first, "glow", Conditions::Default, 0.0f, true);
    selector.Fire();
    StepSeconds(1.1f);
    EXPECT_EQ(plays.size(), 2u);
    EXPECT_EQ(registry.GetTriggerInteraction("Lantern").size(), 2u);

    world().Destroy(&second->sceneObject());
    // The registry is asked again after a frame, when the destroyed copy has left its list. The
    // second shot then adds one play, for three in all.
    StepFrames(1);
    selector.Fire();
    StepSeconds(1.1f);
    EXPECT_EQ(plays.size(), 3u);
    EXPECT_EQ(registry.GetTriggerInteraction("Lantern").size(), 1u);
    EXPECT_EQ(registry.GetNames(), std::vector<std::string>{"Lantern"});
    EXPECT_EQ(registry.GetPrefabInteraction("Lantern"), registry.prefabs.front().get());
}

TEST_F(GlobalInteractionTest, ACopyDestroyedWhileItsInteractionPlaysStopsQuietly) {
    first->Play("glow");
    const auto player = Only(*first, "glow");
    ASSERT_NE(player, nullptr);
    int told = 0;
    // Counts release notices. The player must end as released when its owner is destroyed, yet
    // without telling listeners.
    player->onRelease += [&told](Tamboro::Tools::Player&) { ++told; };
    world().Destroy(&first->sceneObject());
    StepSeconds(2.0f);
    EXPECT_TRUE(player->IsReleased());
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(plays.empty());
    // The shared pointer keeps the player alive after its owner is gone, and late commands to it
    // must do nothing harmful.
    player->Pause();
    player->Abort();
    StepFrames(1);

    second->Play("glow");
    StepSeconds(1.1f);
    EXPECT_EQ(plays.size(), 1u);
}

TEST_F(GlobalInteractionTest, AGlobalSelectorOnAnUnregisteredControllerIsLoggedOnce) {
    // The door is not among the registry's prefabs, so neither shot can find copies; the two
    // failures share one log entry.
    Selector selector = Command(door, "open", Conditions::Default, 0.0f, true);
    selector.Fire();
    selector.Fire();
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "Door: a global selector's controller"), 1);
}

} // namespace
