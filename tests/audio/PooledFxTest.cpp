/*
 * Plays particle effects from a two-system template and checks how long the players run, when
 * their copies return to the pool and what becomes of live particles. Effects are started directly
 * through the manager, through a controller by id, or from a container that follows an object.
 * Time is then stepped so that the end comes from the longest duration, an abort or the unloading
 * of a scene. A player's elements refer to the systems of a pooled copy, so they can still be
 * inspected after the release.
 */
#include "audio/FxController.h"
#include "audio/PooledFxManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "support/EngineFixture.h"

#include <stdexcept>

using namespace platform;
using namespace Tamboro::Tools;

namespace {

// Throws for a null player, an index past the end or an empty element, so a broken setup ends the
// test with a message instead of a null dereference.
ParticleSystem& At(const std::shared_ptr<FxPlayer>& player, std::size_t index) {
    ParticleSystem* system =
        player != nullptr && index < player->elements.size() ? player->elements[index].get() : nullptr;
    if (system == nullptr) {
        throw std::runtime_error("no particle system there");
    }
    return *system;
}

/// An effect template: a root system with one child system, of the given durations.
class PooledFxTest : public testing_support::EngineFixture {
protected:
    void Template(float rootDuration, float childDuration, bool childLoops = false) {
        _template = SceneObject::CreateDetached("Stars");
        auto* root = _template->AddComponent<ParticleSystem>();
        auto child = SceneObject::CreateDetached("Sparkle");
        auto* inner = child->AddComponent<ParticleSystem>();
        // Moving the child hands over ownership but leaves the object where it is, so the inner
        // pointer stays valid for the settings below.
        _template->AdoptChild(std::move(child));
        for (ParticleSystem* system : {root, inner}) {
            system->loop = false;
            system->rateOverTime = 40.0f;
            // Particles live for 3 seconds, longer than the first test's effect runs. Ones the
            // root emits near its end at 1.0 s last until about 4 s, so some are still alive when
            // the player is released after 2.5 s.
            system->startLifetime = {3.0f, 3.0f};
            system->startSpeed = {0.0f, 0.0f};
        }
        root->duration = rootDuration;
        inner->duration = childDuration;
        inner->loop = childLoops;
    }

    PooledFxManager& Manager() {
        PooledFxManager* manager = PooledFxManager::Instance();
        if (manager == nullptr) {
            throw std::runtime_error("no effect manager");
        }
        return *manager;
    }
    std::size_t Idle() {
        const auto found = Manager().pool().find("Stars");
        return found == Manager().pool().end() ? 0 : found->second.size();
    }

    std::unique_ptr<SceneObject> _template;
};

TEST_F(PooledFxTest, RunsForItsLongestSystemThenReturnsItsCopyForReuse) {
    Template(1.0f, 2.5f);
    auto player = PooledFxManager::PlayFX(_template.get(), {1.0f, 2.0f, 0.0f});
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->elements.size(), 2u) << "the root's system, then its child's";
    EXPECT_FLOAT_EQ(player->Lifetime(), 2.5f);
    EXPECT_EQ(At(player, 1).transform().position(), glm::vec3(1.0f, 2.0f, 0.0f));
    // The two steps fall on either side of the 2.5 second lifetime: still running at 2.4, released
    // by 2.6.
    StepSeconds(2.4f);
    EXPECT_FALSE(player->IsReleased());
    StepSeconds(0.2f);
    EXPECT_TRUE(player->IsReleased());
    EXPECT_EQ(Idle(), 1u);
    EXPECT_GT(At(player, 0).particleCount(), 0) << "live particles finish after the release";

    auto again = PooledFxManager::PlayFX(_template.get(), {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(again->elements, player->elements) << "the copy is reused";
    EXPECT_EQ(At(again, 0).particleCount(), 0) << "and cleared for its new run";
    EXPECT_EQ(Manager().copiesMade(), 1);
}

TEST_F(PooledFxTest, ALoopingSystemRunsUntilAbortedAndAPausedAbortClearsAtOnce) {
    // Only the child loops, which is enough to make the whole effect endless and its lifetime -1.
    Template(1.0f, 1.0f, true);
    FxController* controller = CreateObject("Fx")->AddComponent<FxController>();
    FxContainer container;
    container.name.value = "stars";
    container.particles = _template.get();
    controller->resources = {container};
    controller->Play("stars");
    EXPECT_FLOAT_EQ(controller->GetLifetime("stars"), -1.0f);
    StepSeconds(3.0f);
    auto players = controller->GetPlayers("stars");
    ASSERT_TRUE(players && players->size() == 1u);
    const auto player = players->front();
    EXPECT_FALSE(player->IsReleased());

    // The pause decides how the abort ends: a paused effect loses its particles at once, while the
    // running one further down keeps them until they expire.
    player->Pause();
    player->Abort();
    StepFrames(1);
    EXPECT_TRUE(player->IsReleased());
    EXPECT_EQ(At(player, 0).particleCount(), 0);
    EXPECT_EQ(At(player, 1).particleCount(), 0);
    // With no player left the controller reports 0, as distinct from the -1 of an endless effect.
    EXPECT_FLOAT_EQ(controller->GetLifetime("stars"), 0.0f);

    controller->Play("stars");
    StepSeconds(0.5f);
    controller->Abort("stars");
    StepFrames(1);
    // The player is from the first run, but the second run reuses the same pooled copy, so its
    // systems show the new run's state.
    EXPECT_GT(At(player, 0).particleCount(), 0) << "a running effect aborted lets its particles finish";
    EXPECT_FALSE(At(player, 0).isEmitting());
}

TEST_F(PooledFxTest, FollowingKeepsTheStartingOffsetAndNoneStaysWhereItStarted) {
    Template(5.0f, 5.0f);
    SceneObject* spot = CreateObject("Spot");
    spot->transform().SetPosition({2.0f, 0.0f, 0.0f});
    for (const auto mode : {FxPlayer::FollowMode::Position, FxPlayer::FollowMode::None}) {
        // Puts the spot back, since the previous pass left it at (-3, 4, 0) and the expected
        // values count on a start at (2, 0, 0).
        spot->transform().SetPosition({2.0f, 0.0f, 0.0f});
        FxContainer container;
        container.particles = _template.get();
        container.follow = mode;
        container.offset = {0.0f, 1.0f, 0.0f};
        auto player = container.Play(spot);
        ASSERT_NE(player, nullptr);
        spot->transform().SetPosition({-3.0f, 4.0f, 0.0f});
        StepFrames(2);
        // The start is the spot plus the offset, (2, 0, 0) + (0, 1, 0) = (2, 1, 0). Following the
        // move to (-3, 4, 0) keeps that offset and gives (-3, 5, 0).
        const glm::vec3 expected =
            mode == FxPlayer::FollowMode::None ? glm::vec3(2.0f, 1.0f, 0.0f) : glm::vec3(-3.0f, 5.0f, 0.0f);
        EXPECT_EQ(At(player, 0).transform().position(), expected);
        player->Abort();
    }
}

TEST_F(PooledFxTest, AnEffectEndsWithItsParticlesWhenTheSceneItStartedInGoes) {
    Template(5.0f, 5.0f, true);
    SceneManager& scenes = SceneManager::Current();
    Scene& staying = scenes.GetActiveScene();
    // An effect is tied to the scene that is active when it starts: this one to the staying scene,
    // the later one to the ending scene.
    auto kept = PooledFxManager::PlayFX(_template.get(), {0.0f, 0.0f, 0.0f});
    Scene& ending = world().CreateScene("Ending");
    ASSERT_TRUE(scenes.SetActiveScene(ending));
    auto confetti = PooledFxManager::PlayFX(_template.get(), {0.0f, 0.0f, 0.0f});
    ASSERT_NE(confetti, nullptr);
    StepSeconds(1.0f);
    ASSERT_GT(At(confetti, 0).particleCount(), 0);

    ASSERT_TRUE(scenes.SetActiveScene(staying));
    ASSERT_TRUE(scenes.UnloadScene(ending));
    StepFrames(2);
    EXPECT_TRUE(confetti->IsReleased());
    for (std::size_t index : {0u, 1u}) {
        EXPECT_EQ(At(confetti, index).particleCount(), 0) << "system " << index;
        EXPECT_FALSE(At(confetti, index).isEmitting()) << "system " << index;
    }
    EXPECT_FALSE(kept->IsReleased()) << "an effect of a scene that stays plays on";
    EXPECT_GT(At(kept, 0).particleCount(), 0);
    // Two copies were in use, and only the ended one is idle; the kept effect still holds the
    // other.
    EXPECT_EQ(Idle(), 1u) << "the ended copy is back in the pool";
}

} // namespace
