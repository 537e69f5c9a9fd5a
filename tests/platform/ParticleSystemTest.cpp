/*
 * Drives particle systems with stepped time and checks how many particles live, where they are and
 * what geometry they give. System makes a cleared, stopped system with a fixed lifetime and seed
 * and no emission; a test then sets its own rates or bursts, calls Play, steps the clock and reads
 * the particles or the batch filled by Emit. The expected counts follow from those settings and
 * the time stepped.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/drawing/Camera.h"
#include "platform/drawing/CameraView.h"
#include "platform/object/Instantiate.h"
#include "platform/time/Clock.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
    /// A system that emits only when told, by rate or bursts, with particles of one second.
    ParticleSystem& System(const std::string& name = "Sparks", SceneObject* parent = nullptr) {
        SceneObject* object = CreateObject(name);
        if (parent != nullptr) {
            object->transform().SetParent(&parent->transform(), false);
        }
        auto* system = object->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->rateOverTime = 0.0f;
        // Equal bounds leave no spread, so the time a particle dies follows from the time it was
        // born.
        system->startLifetime = {1.0f, 1.0f};
        system->randomSeed = 7;
        // Added to an active object, it began on waking: it starts again from these settings.
        system->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        return *system;
    }
};

TEST_F(ParticleSystemTest, EmitsByRateAndBurstsAndParticlesDieAtTheirLifetime) {
    ParticleSystem& system = System();
    system.loop = false;
    system.duration = 2.0f;
    system.rateOverTime = 30.0f;
    // 12 particles at 0.5 s and again 0.25 s later. At 0.8 s that gives 24 from the bursts beside
    // 30 * 0.8 = 24 from the rate; at 2.1 s the burst particles have died and those left were born
    // in the last second of emission.
    system.bursts = {{0.5f, 12, 2, 0.25f}};
    system.Play();
    StepSeconds(0.45f);
    EXPECT_NEAR(system.particleCount(), 13, 1) << "30 a second";
    StepSeconds(0.35f);
    EXPECT_NEAR(system.particleCount(), 24 + 24, 1) << "both cycles of the burst fired";
    StepSeconds(1.3f);
    EXPECT_FALSE(system.isEmitting()) << "a pass that does not loop ends its emission";
    EXPECT_TRUE(system.IsAlive());
    EXPECT_LE(system.particleCount(), 30) << "particles older than a second are gone";
    StepSeconds(1.1f);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isStopped());
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishAndClearReachesChildren) {
    ParticleSystem& parent = System("Parent");
    ParticleSystem& child = System("Child", &parent.sceneObject());
    for (ParticleSystem* system : {&parent, &child}) {
        system->bursts = {{0.0f, 5, 1, 0.0f}};
    }
    parent.Play();
    StepFrames(2);
    EXPECT_TRUE(child.isPlaying()) << "playing reaches the children";
    // Called without arguments, Stop keeps the particles already born, here five in each system;
    // the call with StopEmittingAndClear further down removes them at once.
    parent.Stop();
    EXPECT_EQ(parent.particleCount(), 5);
    EXPECT_EQ(child.particleCount(), 5);
    EXPECT_TRUE(child.IsAlive());
    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_FALSE(parent.IsAlive());

    parent.Play();
    StepFrames(2);
    parent.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseAndAFrozenClockHoldParticlesWhereTheyAre) {
    ParticleSystem& system = System();
    system.bursts = {{0.0f, 3, 1, 0.0f}};
    system.startSpeed = {2.0f, 2.0f};
    system.Play();
    StepFrames(2);
    const glm::vec3 before = system.particles().position[0];
    system.Pause();
    StepSeconds(0.5f);
    EXPECT_EQ(system.particles().position[0], before);
    EXPECT_TRUE(system.isPaused());
    // Play resumes the paused pass; a zero time scale then holds the particles although the system
    // is playing.
    system.Play();
    Time::SetTimeScale(0.0f);
    StepFrames(10);
    EXPECT_EQ(system.particles().position[0], before);
    Time::SetTimeScale(1.0f);
    StepFrames(1);
    EXPECT_NE(system.particles().position[0], before);
}

TEST_F(ParticleSystemTest, LoopingPassesFireBurstsAgainAndGravityPulls) {
    ParticleSystem& system = System();
    system.duration = 0.5f;
    system.bursts = {{0.0f, 4, 1, 0.0f}};
    system.startSpeed = {0.0f, 0.0f};
    system.gravity = {0.0f, -10.0f, 0.0f};
    system.startLifetime = {5.0f, 5.0f};
    system.Play();
    // Passes begin at 0, 0.5, 1.0 and 1.5 s with four particles each, and a lifetime of 5 s keeps
    // all 16 alive. The oldest has fallen for about 1.6 s, giving a velocity of -10 * 1.6 = -16.
    StepSeconds(1.6f);
    EXPECT_EQ(system.particleCount(), 16) << "four passes begun";
    EXPECT_LT(system.particles().position[0].y, -5.0f);
    EXPECT_NEAR(system.particles().velocity[0].y, -16.0f, 0.5f);
}

TEST_F(ParticleSystemTest, WorldParticlesStayWhereBornAndLocalOnesMoveWithTheSystem) {
    for (const auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        ParticleSystem& system = System();
        system.simulationSpace = space;
        system.startSpeed = {0.0f, 0.0f};
        system.bursts = {{0.0f, 1, 1, 0.0f}};
        system.Play();
        StepFrames(2);
        // The move comes after the particle's birth and no step follows, so the difference between
        // the two spaces has to show in the geometry Emit builds.
        system.transform().SetPosition({3.0f, 0.0f, 0.0f});
        DrawBatch batch;
        system.Emit(batch, CameraView(*CreateObject("Camera")->AddComponent<Camera>()));
        ASSERT_EQ(batch.vertices.size(), 4u) << "one quad for the one particle";
        const float centre = (batch.vertices[0].position.x + batch.vertices[2].position.x) / 2.0f;
        EXPECT_NEAR(centre, space == ParticleSimulationSpace::World ? 0.0f : 3.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, ASeedReplaysTheSameParticlesAndACopyStartsAfresh) {
    ParticleSystem& first = System();
    first.shape.type = ParticleShapeType::Circle;
    first.startSize = {0.1f, 0.5f};
    first.bursts = {{0.0f, 20, 1, 0.0f}};
    first.Play();
    StepFrames(1);
    SceneObject* copied = Instantiate(first.sceneObject());
    ASSERT_NE(copied, nullptr);
    auto* copy = copied->GetComponent<ParticleSystem>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->particleCount(), 0);
    // The copy carries the seed over, so its own first step draws the same random sizes between
    // 0.1 and 0.5. In the comparison, size is a field of the particle data, not an element count.
    copy->Play();
    StepFrames(1);
    EXPECT_EQ(copy->particles().size, first.particles().size);
    EXPECT_EQ(copy->particles().position.size(), 20u);
}

TEST_F(ParticleSystemTest, AllParticlesAreOneBatchTintedAndSizedOverTheirLife) {
    ParticleSystem& system = System();
    system.startSpeed = {0.0f, 0.0f};
    system.startSize = {1.0f, 1.0f};
    system.startColors = {{1.0f, 0.5f, 0.0f, 1.0f}};
    system.colorOverLifetime.keys = {{0.0f, Color::white()}, {1.0f, {1.0f, 1.0f, 1.0f, 0.0f}}};
    system.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    system.bursts = {{0.0f, 50, 1, 0.0f}};
    system.Play();
    // Half of the one-second life: alpha and size have both gone from 1 to about 0.5, while green
    // is the start colour's 0.5 times white's 1. The 50 quads make 200 vertices and 300 indices.
    StepSeconds(0.5f);
    DrawBatch batch;
    system.Emit(batch, CameraView(*CreateObject("Camera")->AddComponent<Camera>()));
    EXPECT_EQ(batch.vertices.size(), 200u);
    EXPECT_EQ(batch.indices.size(), 300u);
    EXPECT_NEAR(batch.vertices[0].color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(batch.vertices[0].color.g, 0.5f);
    EXPECT_NEAR(batch.vertices[2].position.x - batch.vertices[0].position.x, 0.5f, 0.05f);
}

} // namespace
