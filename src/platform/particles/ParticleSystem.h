#pragma once

#include "platform/drawing/Renderer.h"
#include "platform/drawing/Sprite.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "platform/particles/ColorGradient.h"
#include "platform/particles/ParticleArrays.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/particles/ParticleShape.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace platform {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

/// Emits, moves and draws small sprites: a burst of stars, drifting fireflies, confetti. It steps
/// in game time in the update phase (a time scale of 0 freezes it) and draws all its particles
/// as one batch over its sprite, sorted like any sprite. Ranges are [least, most], drawn
/// uniformly per particle from the system's own generator.
///
/// Operations "with children" reach the systems of the child objects too, depth first.
class ParticleSystem : public Renderer {
public:
    /// One pass, in seconds.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    /// A looping system starts as if it had run one pass already.
    bool prewarm = false;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    glm::vec2 startLifetime{1.0f, 1.0f};
    glm::vec2 startSpeed{1.0f, 1.0f};
    glm::vec2 startSize{0.2f, 0.2f};
    glm::vec2 startRotation{0.0f, 0.0f};
    glm::vec2 angularVelocity{0.0f, 0.0f};
    /// One is picked per particle; none: white.
    std::vector<Color> startColors;
    /// World units a second squared, in the simulation's space.
    glm::vec3 gravity{0.0f};
    /// The share of its speed a particle loses in a second.
    float drag = 0.0f;
    /// Multiplies the start colour over a particle's life (0 to 1).
    ColorGradient colorOverLifetime;
    /// Multiplies the start size over a particle's life; empty: 1.
    AnimationCurve sizeOverLifetime;
    /// Particles a second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    int maxParticles = 1000;
    /// 0: a seed drawn from the game's generator at each play (so a run's seed still replays it).
    std::uint32_t randomSeed = 0;
    Ref<Sprite> sprite;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) = default;

    /// Starts (or resumes when paused); a stopped system starts a new pass, keeping particles
    /// still alive.
    void Play(bool withChildren = true);
    /// Stands still, particles and clock, until played again.
    void Pause(bool withChildren = true);
    /// Ends emission; live particles finish unless asked to go at once.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Steps by the given game time as a frame would.
    void Simulate(float step);

    bool isPlaying() const { return _run->playing && !_run->paused; }
    bool isPaused() const { return _run->paused; }
    bool isEmitting() const { return _run->playing && _run->emitting; }
    bool isStopped() const { return !_run->playing && !_run->paused; }
    /// Still emitting or showing particles (its children too, when asked).
    bool IsAlive(bool withChildren = true) const;
    /// Seconds into the current pass.
    float time() const { return _run->time; }
    int particleCount() const { return static_cast<int>(_run->particles.count()); }
    const ParticleArrays& particles() const { return _run->particles; }

    void OnEnable() override;
    void Update() override;
    void Emit(DrawBatch& batch, const CameraView& view) const override;

private:
    struct Running {
        ParticleArrays particles;
        ParticleRandom random;
        std::vector<int> burstsFired;
        float time = 0.0f;
        float owed = 0.0f;
        bool playing = false;
        bool paused = false;
        bool emitting = false;
    };

    template <class F> void ForEach(bool withChildren, F&& operation);
    void StartPass();
    void EmitOne();
    void EmitDue(float from, float to);

    RunState<Running> _run;
};

} // namespace platform
