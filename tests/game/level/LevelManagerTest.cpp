/*
 * Checks how a level deals ghosts to its hiding spots, judges pairs of taps, starts its
 * progression steps, saves a win and refuses a badly set up level. In the tests that use it, Build
 * makes the manager, spots and templates, the first TriggerGhost deals to the whole level, and
 * PlayPair then taps two spots and ends their animations frame by frame until they are judged.
 * MatchingPairs needs that first tap, because GhostOf throws for a spot with no ghost. Build
 * appends to the shared spots and kinds, so tests that loop over cases restart the engine and
 * clear both first.
 */
#include "game/GhostsData.h"
#include "game/level/LevelData.h"
#include "game/level/LevelTestScene.h"
#include "game/level/RefusedLevels.h"
#include "game/level/WinAble.h"
#include "game/level/ZibboSelection.h"
#include "game/save/SaveFileFormat.h"
#include "game/save/SaveManager.h"
#include "platform/files/WholeFile.h"
#include "platform/object/Instantiate.h"

#include <csignal>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace Tamboro::ZibboGloomfen {
namespace {

using LevelManagerTest = LevelTestScene;

TEST_F(LevelManagerTest, DealingGivesEverySpotOneGhostOfDistinctKindsInPairs) {
    struct Case {
        int spots;
        int kinds;
        int expectedKinds;
    };
    // Two spots share a kind, so the number dealt is the smaller of the kinds on offer and half
    // the spots: 8 spots with 10 kinds still show only 4.
    for (const Case c : {Case{8, 4, 4}, Case{6, 3, 3}, Case{8, 10, 4}}) {
        RestartEngine();
        spots.clear();
        kinds.clear();
        Build(c.spots, c.kinds);
        // One tap is enough to fill the level: the loop below finds a ghost behind every spot, not
        // just behind this one.
        spots[0]->TriggerGhost();
        std::map<int, int> copies;
        for (ObjectGhost* spot : spots) {
            ASSERT_NE(spot->GetGhost(), nullptr) << c.spots << " spots, " << c.kinds << " kinds";
            ++copies[GhostOf(spot).Identifier()];
            EXPECT_EQ(GhostOf(spot).transform().position(), spot->transform().position());
        }
        EXPECT_EQ(static_cast<int>(copies.size()), c.expectedKinds);
        for (const auto& [kind, count] : copies) {
            EXPECT_EQ(count, 2) << "kind " << kind;
        }
        // By now the deal has been made, so the optional holds a list; asking for one ghost more
        // must leave that list empty.
        manager->GetGhost();
        EXPECT_TRUE(manager->toDispatch()->empty());
    }
}

TEST_F(LevelManagerTest, AFixedSpotGetsItsKindAndTheOtherCopyGoesElsewhere) {
    Build(4, 1);
    GhostsData* table = GhostsData::GetDefaultData();
    ASSERT_NE(table, nullptr);
    platform::SceneObject* snow = table->GetPrefab("snow");
    ASSERT_NE(snow, nullptr);
    // Build(4, 1) offers one kind for two pairs. With snow as the second, both kinds are needed,
    // so snow is certain to be dealt.
    manager->availableGhosts().emplace_back(snow);
    // The spot has to be fixed before the first tap, because that tap deals the ghosts.
    spots[2]->specifyGhost = true;
    spots[2]->idGhost = "snow";
    spots[0]->TriggerGhost();
    EXPECT_EQ(GhostOf(spots[2]).sceneObject().name(), snow->name());
    int snowCopies = 0;
    for (ObjectGhost* spot : spots) {
        snowCopies += GhostOf(spot).sceneObject().name() == snow->name() ? 1 : 0;
    }
    // One copy is the fixed spot's own and the other lies behind one of the three free spots; the
    // fixed spot must not add a third.
    EXPECT_EQ(snowCopies, 2);
}

TEST_F(LevelManagerTest, PercentageAndPitchRiseWithEachWonPair) {
    Build(8, 4);
    EXPECT_EQ(manager->Percentage(), 0);
    spots[0]->TriggerGhost();
    std::vector<int> percentages;
    std::vector<float> pitches;
    for (const auto& [first, second] : MatchingPairs()) {
        PlayPair(first, second);
        percentages.push_back(manager->Percentage());
        pitches.push_back(manager->win.Pitch());
    }
    EXPECT_EQ(percentages, (std::vector<int>{25, 50, 75, 100}));
    // From 0.9 towards 1.2 by the share won before the pair: 0 %, 25 %, 50 %, 75 %.
    ASSERT_EQ(pitches.size(), 4u);
    // The second pair, for example, sounds at 0.9 + 0.3 * 0.25 = 0.975. The last pair is won with
    // 75 % behind it, so 1.2 itself is not reached.
    const float expected[] = {0.9f, 0.975f, 1.05f, 1.125f};
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << "pair " << i + 1;
    }
}

TEST_F(LevelManagerTest, ASixSpotLevelCountsInThirds) {
    Build(6, 3);
    spots[0]->TriggerGhost();
    std::vector<int> percentages;
    for (const auto& [first, second] : MatchingPairs()) {
        PlayPair(first, second);
        percentages.push_back(manager->Percentage());
    }
    // The share is cut down, not rounded: two pairs of three are 66.7 %, which counts as 66. The
    // last pair still gives exactly 100.
    EXPECT_EQ(percentages, (std::vector<int>{33, 66, 100}));
}

TEST_F(LevelManagerTest, ComparisonWaitsForBothGhostsAndAFailFreesBothSpots) {
    Build(4, 2);
    spots[0]->TriggerGhost();
    int other = 1;
    // Looks for a spot of another kind. Only one other spot shares the kind of spot 0, so the
    // search ends at index 2 at the latest.
    while (GhostOf(spots[static_cast<std::size_t>(other)]).Identifier() == GhostOf(spots[0]).Identifier()) {
        ++other;
    }
    ObjectGhost* first = spots[0];
    ObjectGhost* second = spots[static_cast<std::size_t>(other)];
    second->TriggerGhost();
    EXPECT_TRUE(first->triggered());
    EXPECT_TRUE(second->triggered());
    // Only the first ghost is ready now, so however many frames pass, no judgement may fall until
    // the second is ready too.
    GhostOf(first).OnAnimationEnd();
    StepFrames(5);
    EXPECT_TRUE(first->triggered()) << "judged before the second ghost was ready";
    GhostOf(second).OnAnimationEnd();
    StepFrames(1);
    EXPECT_FALSE(GhostOf(first).Ready()) << "the fail animation starts";
    // The fail has animations of its own; once both have ended, the next frame frees the spots to
    // be tapped again.
    GhostOf(first).OnAnimationEnd();
    GhostOf(second).OnAnimationEnd();
    StepFrames(1);
    EXPECT_FALSE(first->triggered());
    EXPECT_FALSE(second->triggered());
    EXPECT_EQ(manager->WinGhost(), 0);
}

TEST_F(LevelManagerTest, AThirdSpotStartsANewPairWhileOneIsBeingCompared) {
    Build(4, 2);
    spots[0]->TriggerGhost();
    spots[1]->TriggerGhost();
    // The second tap completes the pair and empties the selection at once, so the third tap opens
    // a new pair although the first is not yet judged.
    EXPECT_FALSE(manager->lastSelected());
    spots[2]->TriggerGhost();
    EXPECT_EQ(manager->lastSelected().get(), spots[2]);
    EXPECT_TRUE(spots[2]->triggered());
    spots[2]->TriggerGhost();
    EXPECT_EQ(manager->lastSelected().get(), spots[2]) << "a revealed spot ignores a second tap";
}

TEST_F(LevelManagerTest, StepsFireOneAtATimeEachAfterAPathHasEnded) {
    Build(4, 2);
    LevelManager::Tuple start;
    start.progression = 0;
    LevelManager::Tuple half;
    half.progression = 50;
    manager->progression = {start, half};
    LevelData list;
    manager->InitLevel(&list, 0);
    // The pool is filled after InitLevel, so that the deal on the first tap draws from these two
    // templates whatever InitLevel left in it.
    manager->availableGhosts() = {platform::Ref<platform::SceneObject>(kinds[0].get()),
                                  platform::Ref<platform::SceneObject>(kinds[1].get())};
    ASSERT_EQ(manager->toPlay().size(), 1u);
    StepFrames(1);
    EXPECT_TRUE(manager->progression[0].Triggered());
    EXPECT_FALSE(manager->lineEnded());
    spots[0]->TriggerGhost();
    const auto pairs = MatchingPairs();
    PlayPair(pairs[0].first, pairs[0].second);
    // One pair of two is 50 %, so the second step is due by its share; only the unfinished line of
    // the first step holds it back.
    StepFrames(2);
    EXPECT_FALSE(manager->progression[1].Triggered()) << "waits for the walker of the first step";
    // Called by hand in place of a walker reaching the end of its path, which lets the next
    // waiting step start.
    manager->OnEndOfLine();
    StepFrames(1);
    EXPECT_TRUE(manager->progression[1].Triggered());
}

TEST_F(LevelManagerTest, ALevelWithoutSpotsStartsOnlyStepsAtMinusOne) {
    manager = CreateObject("Level")->AddComponent<LevelManager>();
    LevelManager::Tuple zero;
    zero.progression = 0;
    LevelManager::Tuple minusOne;
    minusOne.progression = -1;
    manager->progression = {zero, minusOne};
    LevelData list;
    manager->InitLevel(&list, 0);
    // With no spots there is no share to work out, and -1 stands for that. It lies below 0, so a
    // step set at 0 does not start either.
    EXPECT_EQ(manager->Percentage(), -1);
    ASSERT_EQ(manager->toPlay().size(), 1u);
    // toPlay holds indexes into progression, and index 1 is minusOne.
    EXPECT_EQ(manager->toPlay().front(), 1u);
}

TEST_F(LevelManagerTest, TheLastPairRecordsTheLevelWonAndOpensTheNext) {
    Build(2, 1);
    auto list = std::make_unique<LevelData>();
    list->levels = {{"Level1", {}}, {"Level2", {}}};
    manager->InitLevel(list.get(), 0);
    manager->availableGhosts() = {platform::Ref<platform::SceneObject>(kinds[0].get())};
    // With a single kind dealt to two spots, 0 and 1 are sure to match, so there is no need to
    // search for the pair.
    PlayPair(0, 1);
    EXPECT_EQ(manager->Percentage(), 100);
    EXPECT_EQ(SaveManager::Instance()->GetLevelStatus("Level1"), EActStatus::WIN);
    EXPECT_EQ(SaveManager::Instance()->GetLevelStatus("Level2"), EActStatus::AVAILABLE);
    EXPECT_EQ(ZibboSelection::lastplayed(), 0);
}

TEST_F(LevelManagerTest, AKillAtEveryStepOfAWinsWriteLeavesEveryLevelAfterAWonOneOpen) {
    const std::vector<std::string> order = {"Level1", "Level2", "Level3", "Level4"};
    const auto savePath = dataFolder() / "Gloomfen-save.dat";
    int steps = 0;
    // Stops at Level3, as Level4 has no level after it that a win could open.
    for (int won = 0; won < 3; ++won) {
        // Has no upper bound: the kill moves one step later each round, until the child gets
        // through the write without reaching it.
        for (int killAt = 1;; ++killAt) {
            SCOPED_TRACE(testing::Message() << "winning " << order[won] << ", killed at step " << killAt);
            RestartEngine();
            spots.clear();
            kinds.clear();
            std::filesystem::remove(savePath);
            for (int before = 0; before < won; ++before) {
                SaveManager::Instance()->SetLevelStatus(order[before], EActStatus::WIN);
            }
            SaveManager::Instance()->SetLevelStatus(order[won], EActStatus::AVAILABLE);
            for (std::size_t after = won + 1; after < order.size(); ++after) {
                SaveManager::Instance()->SetLevelStatus(order[after], EActStatus::LOCKED);
            }
            Build(2, 1);
            LevelData list;
            for (const std::string& scene : order) {
                list.levels.push_back({scene, {}});
            }
            manager->InitLevel(&list, won);
            manager->availableGhosts() = {platform::Ref<platform::SceneObject>(kinds[0].get())};
            // The child inherits the level as built and is the only one to die; the parent lives
            // on to read the file left behind.
            const pid_t child = ::fork();
            if (child == 0) {
                int seen = 0;
                // Set in the child alone and after the statuses above were stored, so that only
                // steps of the win's own write are counted.
                platform::SetWriteStepObserver([&](platform::WriteStep) {
                    if (++seen == killAt) {
                        ::raise(SIGKILL);
                    }
                });
                // The win is saved during this call. The child then leaves by _exit, which skips
                // the exit handlers and static destructors it inherited from the parent.
                PlayPair(0, 1);
                ::_exit(manager->Percentage() == 100 ? 0 : 1);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
            ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

            std::string error;
            // Read from the disk, because the win happened in the child's memory and the parent's
            // SaveManager knows nothing of it.
            const auto saved = SaveFileFormat::Decode(platform::ReadFileWhole(savePath).value_or(""), error);
            ASSERT_TRUE(saved.has_value()) << error;
            for (std::size_t i = 0; i + 1 < order.size(); ++i) {
                if (saved->Get(order[i]) == EActStatus::WIN) {
                    const EActStatus next = saved->Get(order[i + 1]);
                    EXPECT_TRUE(next == EActStatus::AVAILABLE || next == EActStatus::WIN) << order[i + 1];
                }
            }
            // A kill at step 3 still leaves the level AVAILABLE; one at step 4 or 5 finds it
            // already WIN, as does a child that was not killed.
            EXPECT_EQ(saved->Get(order[won]), killed && killAt <= 3 ? EActStatus::AVAILABLE : EActStatus::WIN)
                << "the old save until the rename, the new one after";
            if (!killed) {
                // The surviving round is one past the last step: a child that survives killAt 6
                // has made 5 steps.
                steps = killAt - 1;
                break;
            }
        }
    }
    EXPECT_EQ(steps, 5) << "a win is one whole write";
}

TEST_F(LevelManagerTest, ALevelThatBreaksTheDealingRulesIsRefusedAndDealsNothing) {
    GhostsData* table = GhostsData::GetDefaultData();
    ASSERT_NE(table, nullptr);
    const std::vector<std::string> ids = table->GetIds();
    ASSERT_GE(ids.size(), 3u);
    struct Case {
        const char* what;
        int spots;
        std::vector<std::string> kinds;
        const char* fixed;
        const char* logged;
    };
    // A null fixed means no fixed spot, and a null logged means the level must be accepted. Five
    // spots make two whole pairs for two kinds, so only the odd count offends there. In the fourth
    // case ids[2] is listed, but three kinds compete for two pairs, so it might be left out of the
    // draw.
    const std::vector<Case> cases = {
        {"fewer kinds than pairs", 6, {ids[0], ids[1]}, nullptr, "deals 2 ghost kinds to 3 pairs"},
        {"an odd number of spots", 5, {ids[0], ids[1]}, nullptr, "has 5 hiding spots"},
        {"a fixed spot of a kind not dealt", 4, {ids[0], ids[1]}, "none", "which may not be dealt"},
        {"a fixed spot of a kind that may not be drawn",
         4,
         {ids[0], ids[1], ids[2]},
         ids[2].c_str(),
         "which may not be dealt"},
        {"the rules kept", 4, {ids[0], ids[1]}, ids[1].c_str(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        spots.clear();
        kinds.clear();
        // No templates are added here, since the kinds under test come from the list entry below.
        Build(c.spots, 0);
        if (c.fixed != nullptr) {
            // Set before InitLevel, which is where the dealing rules are checked.
            spots[1]->specifyGhost = true;
            spots[1]->idGhost = c.fixed;
        }
        LevelData list;
        list.levels = {{"Level1", {}}, {"Outside", c.kinds}};
        log().Clear();
        // Index 1 picks Outside. Level1 is listed with no kinds at all, yet must not be marked as
        // refused, because it is not the level being started.
        manager->InitLevel(&list, 1);
        EXPECT_EQ(manager->refused(), c.logged != nullptr);
        EXPECT_EQ(RefusedLevels::IsRefused("Outside"), c.logged != nullptr);
        EXPECT_FALSE(RefusedLevels::IsRefused("Level1"));
        if (c.logged == nullptr) {
            EXPECT_EQ(log().Count(platform::LogLevel::Error), 0);
            continue;
        }
        EXPECT_EQ(log().Count(platform::LogLevel::Error, "The level Outside breaks the dealing rules"), 1);
        EXPECT_TRUE(log().Contains(c.logged));
        spots[0]->TriggerGhost();
        EXPECT_FALSE(manager->toDispatch().has_value()) << "nothing is dealt";
        EXPECT_TRUE(manager->toPlay().empty()) << "no step starts";
    }
}

TEST_F(LevelManagerTest, ACopyKeepsTheLevelsDataAndNotItsRunTimeState) {
    auto level = platform::SceneObject::CreateDetached("Level");
    auto* original = level->AddComponent<LevelManager>();
    original->select1.speaker = "first";
    original->select2.attachToObject = true;
    original->win.loop = true;
    original->rangePitchWin.max = 1.5f;
    original->progression.resize(2);
    // This is the run-time state of the test: the original is left waiting for a line to end,
    // while the copy must start with true.
    original->lineEnded() = false;
    LevelManager* copy = platform::Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->select1.speaker, "first");
    EXPECT_TRUE(copy->select2.attachToObject);
    EXPECT_TRUE(copy->win.loop);
    EXPECT_FLOAT_EQ(copy->rangePitchWin.max, 1.5f);
    EXPECT_EQ(copy->progression.size(), 2u);
    EXPECT_TRUE(copy->lineEnded());
}

TEST_F(LevelManagerTest, AGroupOfSpotsWinsOnceRightAfterItsLastSpot) {
    platform::SceneObject* group = CreateObject("lanterns");
    auto* scenery = group->AddComponent<WinAble>();
    scenery->triggeredByChildren = true;
    Build(4, 2);
    for (int i = 0; i < 3; ++i) {
        // Three of the four spots go under the group before the first frame, after which the group
        // is expected to know its children.
        spots[static_cast<std::size_t>(i)]->transform().SetParent(&group->transform());
    }
    StepFrames(1);
    ASSERT_EQ(scenery->children().size(), 3u);
    spots[0]->OnWin();
    spots[1]->OnWin();
    EXPECT_FALSE(scenery->won());
    spots[2]->OnWin();
    EXPECT_TRUE(scenery->won());
    // This spot lies outside the group, so its win must not disturb a group that has already won
    // and has no children left to wait for.
    spots[3]->OnWin();
    EXPECT_TRUE(scenery->children().empty());
}

} // namespace
} // namespace Tamboro::ZibboGloomfen
