/*
 * Checks which containers a controller plays in each mode and how it follows its players until
 * they end, are aborted or lose their controller. Plays are recorded in the shared list named
 * plays, while timing is driven by stepping the engine by frames or seconds. Several tests keep
 * their own shared pointer to a player, so its state can still be read after the controller has
 * let go of it. The last two tests run players with no controller at all.
 */
#include "TallyController.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using animation_tests::plays;
using animation_tests::TallyController;
using animation_tests::TallyPlayer;
using Mode = Tamboro::Tools::Controller::Mode;

class ControllerTest : public testing_support::EngineFixture {
protected:
    // The list of plays outlives a single test, so it is emptied before each one.
    ControllerTest() {
        plays.clear();
        controller = CreateObject("Chimes")->AddComponent<TallyController>();
    }

    TallyController* controller = nullptr;
};

TEST_F(ControllerTest, ModesPickContainers) {
    struct Case {
        Mode mode;
        int containers;
        int position;
        int calls;
        std::vector<std::string> expected;
    };
    // Loop moves on before it plays, so three containers from position 0 give 1, 2, 0, 1. Position
    // is clamped to the list: 7 of three plays 2, and -4 plays 0. All plays the three containers
    // in one call, and an empty list plays nothing.
    const std::vector<Case> cases = {
        {Mode::Loop, 3, 0, 4, {"1", "2", "0", "1"}}, {Mode::Loop, 1, 0, 3, {"0", "0", "0"}},
        {Mode::Position, 3, 7, 2, {"2", "2"}},       {Mode::Position, 3, -4, 1, {"0"}},
        {Mode::All, 3, 0, 1, {"0", "1", "2"}},       {Mode::Loop, 0, 0, 2, {}},
    };
    for (const Case& c : cases) {
        plays.clear();
        // One controller serves all the rows, so the containers of the previous row have to go.
        controller->resources.clear();
        for (int i = 0; i < c.containers; ++i) {
            controller->Add(std::to_string(i));
        }
        controller->playMode = c.mode;
        controller->positionPlay = c.position;
        for (int i = 0; i < c.calls; ++i) {
            controller->Play();
        }
        EXPECT_EQ(plays, c.expected) << "mode " << static_cast<int>(c.mode) << " from " << c.position;
    }
}

TEST_F(ControllerTest, RandomDrawsEveryContainerAndKeepsThePosition) {
    for (const char* id : {"0", "1", "2"}) {
        controller->Add(id);
    }
    controller->playMode = Mode::Random;
    controller->positionPlay = 1;
    // If draws are even and independent, the chance that 60 of them miss one of the three
    // containers is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        controller->Play();
    }
    EXPECT_EQ(plays.size(), 60u);
    for (const char* id : {"0", "1", "2"}) {
        EXPECT_NE(std::find(plays.begin(), plays.end(), id), plays.end()) << id;
    }
    EXPECT_EQ(controller->positionPlay, 1);
}

TEST_F(ControllerTest, SetIndexClampsThePosition) {
    for (const char* id : {"0", "1", "2"}) {
        controller->Add(id);
    }
    controller->playMode = Mode::Position;
    // With three containers, -1 becomes 0 and 9 becomes 2, the last index.
    controller->SetIndex(-1);
    controller->Play();
    controller->SetIndex(9);
    controller->Play();
    EXPECT_EQ(plays, (std::vector<std::string>{"0", "2"}));
}

TEST_F(ControllerTest, PlayersAreTrackedUntilTheyEnd) {
    controller->Add("bell", 0.5f);
    // An identifier that has not been played gives no list at all, whereas one whose players have
    // all ended gives an empty list, as the end of this test shows.
    EXPECT_FALSE(controller->GetPlayers("bell").has_value());
    controller->Play("bell");
    const auto players = controller->GetPlayers("bell");
    ASSERT_TRUE(players.has_value());
    ASSERT_EQ(players->size(), 1u);
    const std::shared_ptr<TallyPlayer> player = players->front();
    EXPECT_EQ(player->controllerId, "bell");
    EXPECT_FLOAT_EQ(controller->GetLifetime("bell"), 0.5f);

    StepSeconds(0.3f);
    // 0.3 of the 0.5 seconds have passed. The tolerance allows for time advancing in whole frames.
    EXPECT_NEAR(controller->GetLifetime("bell"), 0.2f, 0.02f);
    // The total of 0.6 seconds is now past the lifetime, so the player must have been released
    // exactly once.
    StepSeconds(0.3f);
    EXPECT_TRUE(player->IsReleased());
    EXPECT_EQ(player->releases, 1);
    EXPECT_TRUE(controller->GetPlayers("bell")->empty());
    EXPECT_EQ(controller->GetLifetime("bell"), 0.0f);
}

TEST_F(ControllerTest, PauseHoldsAndAbortReleasesEvenWhilePaused) {
    controller->Add("bell", 0.5f);
    controller->Play("bell");
    const std::shared_ptr<TallyPlayer> player = controller->GetPlayers("bell")->front();
    int told = 0;
    player->onRelease += [&told](Tamboro::Tools::Player&) { ++told; };

    controller->Pause();
    // A second is twice the player's lifetime, so it would have ended had the pause not held it.
    StepSeconds(1.0f);
    EXPECT_FALSE(player->IsReleased());
    EXPECT_FLOAT_EQ(player->Lifetime(), 0.5f);

    controller->Abort("bell");
    // The release is checked after a frame, although the controller is still paused.
    StepFrames(1);
    EXPECT_TRUE(player->IsReleased());
    EXPECT_EQ(told, 1);
    // Further frames must not tell the listeners again.
    StepFrames(3);
    EXPECT_EQ(told, 1);
}

TEST_F(ControllerTest, LifetimeIsEndlessWhenOnePlayerLoops) {
    controller->Add("hum", -1.0f);
    controller->Add("hum", 3.0f);
    controller->Play("hum");
    EXPECT_EQ(controller->GetPlayers("hum")->size(), 2u);
    // One endless player makes the answer for the whole identifier -1, whatever time the other has
    // left.
    EXPECT_EQ(controller->GetLifetime("hum"), -1.0f);
    // Four seconds outlast the 3 second player, and only the endless one remains for Abort to end.
    StepSeconds(4.0f);
    EXPECT_EQ(controller->GetPlayers("hum")->size(), 1u);
    controller->Abort();
    StepFrames(1);
    EXPECT_TRUE(controller->GetPlayers("hum")->empty());
}

TEST_F(ControllerTest, AnIdentifierListedTwiceIsCommandedTwice) {
    controller->Add("bell");
    controller->Add("bell");
    controller->Play("bell");
    EXPECT_EQ(plays.size(), 2u);
    EXPECT_EQ(controller->GetPlayers("bell")->size(), 2u);
}

TEST_F(ControllerTest, PlayersStopWithoutReleasingWhenTheControllerGoes) {
    controller->Add("bell", 1.0f);
    controller->Play("bell");
    const std::shared_ptr<TallyPlayer> player = controller->GetPlayers("bell")->front();
    int told = 0;
    player->onRelease += [&told](Tamboro::Tools::Player&) { ++told; };
    // Destroying the object stops its players, but neither the release count nor the listener may
    // show a normal release.
    world().Destroy(&controller->sceneObject());
    StepSeconds(2.0f);
    EXPECT_TRUE(player->IsReleased());
    EXPECT_EQ(player->releases, 0);
    EXPECT_EQ(told, 0);
    // A count of one means the test holds the last reference and nothing else keeps the player
    // alive.
    EXPECT_EQ(player.use_count(), 1);
}

TEST_F(ControllerTest, BadRequestsAreLoggedOnceWithTheObjectsName) {
    controller->Add("bell");
    // Both bad requests are made three times, yet each message may appear only once.
    for (int i = 0; i < 3; ++i) {
        controller->Play("gong");
        controller->Play(5);
    }
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "Chimes: no container \"gong\" to play"), 1);
    EXPECT_EQ(log().Count(platform::LogLevel::Error, "Chimes: no container at index 5 of 1"), 1);
    EXPECT_TRUE(plays.empty());
}

TEST_F(ControllerTest, HoldingTwiceRunsOnceAndResetIsNotProvided) {
    auto player = std::make_shared<TallyPlayer>();
    player->elements = 0.1f;
    player->Hold();
    // A second Hold must not start a second countdown, which would show as two releases.
    player->Hold();
    StepSeconds(0.3f);
    EXPECT_EQ(player->releases, 1);
    player->Reset();
    EXPECT_EQ(log().Count(platform::LogLevel::Error,
                          "Si c'est call, c'est que tu en as besoin, donc implemente le :]]]"),
              1);
}

TEST_F(ControllerTest, AWithdrawnPlayerStandsStillUntilHeldAgain) {
    auto player = std::make_shared<TallyPlayer>();
    player->elements = 0.5f;
    player->Hold();
    StepSeconds(0.2f);
    // Withdrawing the player stops its countdown without releasing it, so the full second that
    // follows leaves its lifetime unchanged.
    player->ReleasePoolable();
    const float left = player->Lifetime();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(player->Lifetime(), left);
    EXPECT_FALSE(player->IsReleased());
    // The qualified name calls the Hold of PlayerOf directly, without virtual dispatch. About 0.3
    // seconds are left, so the 0.5 second step is enough to finish.
    player->PlayerOf::Hold();
    StepSeconds(0.5f);
    EXPECT_TRUE(player->IsReleased());
}

} // namespace
