/*
 * Runs a particle system from its clock to its quads. Update passes the frame's time to Simulate,
 * which moves the live particles, has EmitDue work out how many are owed for that slice of the
 * pass, and has EmitOne create each. Emit creates no particles: it turns the live ones into a draw
 * batch. The state is shared through _run, where playing outlasts emitting until the last particle
 * has died. Simulate does nothing until StartPass has set playing.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/drawing/CameraView.h"
#include "platform/object/SceneObject.h"
#include "platform/object/Transform.h"
#include "platform/time/Clock.h"
#include "platform/time/Motion.h"
#include "platform/time/Random.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/mat4x4.hpp>
#include <limits>

namespace platform {
namespace {

// Prewarming walks one pass at this step.
constexpr float PrewarmStep = 1.0f / 30.0f;

// Turns counter-clockwise with y up, keeping the length: (1, 0) by 90 degrees becomes (0, 1).
glm::vec2 Turned(const glm::vec2& direction, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {direction.x * c - direction.y * s, direction.x * s + direction.y * c};
}

Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

template <class F> void ParticleSystem::ForEach(bool withChildren, F&& operation) {
    // A system not attached to a scene object has no hierarchy to search, so it acts on itself
    // alone.
    if (!withChildren || !attached()) {
        operation(*this);
        return;
    }
    for (ParticleSystem* system : sceneObject().GetComponentsInChildren<ParticleSystem>(true)) {
        operation(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        Running& run = *system._run;
        if (run.paused) {
            run.paused = false;
            if (run.playing) {
                // Leaves only this lambda, so the remaining systems are still visited. A resumed
                // system carries on where it was; one paused while stopped falls through and
                // starts a pass.
                return;
            }
        }
        // A system already emitting is left alone. One that is only letting its last particles
        // finish begins a new pass beside them.
        if (!run.playing || !run.emitting) {
            system.StartPass();
        }
    });
}

void ParticleSystem::StartPass() {
    Running& run = *_run;
    // The shared generator is used only when randomSeed is 0, so a fixed seed does not disturb the
    // game's sequence.
    run.random.Seed(randomSeed != 0
                        ? randomSeed
                        : static_cast<std::uint32_t>(Random::Range(1, std::numeric_limits<int>::max())));
    // A negative limit would become a huge number when cast to an unsigned type.
    run.particles.Reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    run.playing = true;
    run.emitting = true;
    run.time = 0.0f;
    run.owed = 0.0f;
    run.burstsFired.assign(bursts.size(), 0);
    // Must come after the flags and counters are set, since Simulate returns at once unless
    // playing. A duration of 5 seconds takes about 150 steps.
    if (prewarm && loop && duration > 0.0f) {
        for (float done = 0.0f; done < duration; done += PrewarmStep) {
            Simulate(PrewarmStep);
        }
    }
}

// Update checks this flag, but Simulate does not, so a direct call to Simulate still steps a
// paused system.
void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system._run->paused = true; });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) {
        Running& run = *system._run;
        // playing stays true while particles remain, so that Simulate keeps moving them; it clears
        // the flag when the last one dies. Lifting the pause lets them finish.
        run.emitting = false;
        run.paused = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
            run.particles.Clear();
        }
        if (run.particles.count() == 0) {
            run.playing = false;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system._run->particles.Clear();
        // An emitting system goes on and fills up again; one that had stopped emitting has nothing
        // left to do.
        if (!system._run->emitting) {
            system._run->playing = false;
        }
    });
}

// Pausing makes no difference here: a paused system in the middle of a pass is still alive.
bool ParticleSystem::IsAlive(bool withChildren) const {
    const auto alive = [](const ParticleSystem& system) {
        return (system._run->playing && system._run->emitting) || system._run->particles.count() > 0;
    };
    if (!withChildren || !attached()) {
        return alive(*this);
    }
    const auto systems = sceneObject().GetComponentsInChildren<ParticleSystem>(true);
    return std::any_of(systems.begin(), systems.end(), [&](const ParticleSystem* s) { return alive(*s); });
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    // A system still marked as playing when it is enabled continues its pass instead of
    // restarting.
    if (playOnAwake && !_run->playing) {
        StartPass();
    }
}

// playing is tested again after the step because Simulate may just have ended the system.
void ParticleSystem::Update() {
    if (!_run->paused && _run->playing) {
        Simulate(Time::deltaTime());
        // A burst that ends (confetti) is followed at the full rate; endless fireflies are ambient.
        if (!loop && _run->playing) {
            Motion::NoteOneShot();
        }
    }
}

void ParticleSystem::Simulate(float step) {
    Running& run = *_run;
    if (!run.playing || step <= 0.0f) {
        return;
    }
    // Runs before emission, so new particles are first drawn at their birthplace with age 0.
    run.particles.Step(step, gravity, drag);
    if (run.emitting) {
        const float from = run.time;
        run.time += step;
        if (duration <= 0.0f) {
            run.emitting = loop;
            run.time = 0.0f;
        } else if (run.time >= duration) {
            // Finishes the old pass before its burst counts are reset. With a duration of 1, a
            // clock at 0.9 and a step of 1.3, the slices are 0.9 to 1, 0 to 1 and 0 to 0.2.
            EmitDue(from, duration);
            if (loop) {
                // A long step may cross several passes; each fires its bursts again.
                while (run.time >= duration) {
                    run.time -= duration;
                    std::fill(run.burstsFired.begin(), run.burstsFired.end(), 0);
                    EmitDue(0.0f, std::min(run.time, duration));
                }
            } else {
                run.time = duration;
                run.emitting = false;
            }
        } else {
            EmitDue(from, run.time);
        }
    }
    // Covers both a pass that ended in this step and one stopped earlier whose last particle has
    // now died.
    if (!run.emitting && run.particles.count() == 0) {
        run.playing = false;
    }
}

void ParticleSystem::EmitDue(float from, float to) {
    Running& run = *_run;
    // The fraction left over is carried to the next call: at 10 a second and 60 frames a second
    // each frame adds about 0.17, so a particle appears roughly every sixth frame.
    run.owed += std::max(rateOverTime, 0.0f) * (to - from);
    while (run.owed >= 1.0f) {
        // Paid off even when EmitOne finds the system full, so no backlog bursts out once there is
        // room.
        run.owed -= 1.0f;
        EmitOne();
    }
    // Bursts may be set while it plays.
    run.burstsFired.resize(bursts.size(), 0);
    for (std::size_t b = 0; b < bursts.size(); ++b) {
        const ParticleBurst& burst = bursts[b];
        int& fired = run.burstsFired[b];
        // The fired count, not the start of the slice, prevents repeats. A burst at 0.5 with 3
        // cycles 0.2 apart is due at 0.5, 0.7 and 0.9, so a slice ending at 0.75 brings the count
        // to 2. A cycles value below 1 counts as 1.
        while (fired < std::max(burst.cycles, 1) &&
               burst.time + static_cast<float>(fired) * burst.interval <= to) {
            ++fired;
            for (int i = 0; i < burst.count; ++i) {
                EmitOne();
            }
        }
    }
}

void ParticleSystem::EmitOne() {
    Running& run = *_run;
    // Returns before any random number is drawn, so a refused particle does not advance the
    // sequence.
    if (static_cast<int>(run.particles.count()) >= maxParticles) {
        return;
    }
    ParticleRandom& random = run.random;
    glm::vec2 at{0.0f};
    glm::vec2 way = shape.direction;
    switch (shape.type) {
    case ParticleShapeType::Circle: {
        const float angle = random.Range(0.0f, glm::two_pi<float>());
        // The square root spreads particles evenly over the area. Without it half of them would
        // land within half the radius, which is only a quarter of the disc.
        const float reach = shape.radius * std::sqrt(random.Value());
        way = {std::cos(angle), std::sin(angle)};
        at = way * reach;
        break;
    }
    case ParticleShapeType::Box:
        at = {random.Range(-0.5f, 0.5f) * shape.box.x, random.Range(-0.5f, 0.5f) * shape.box.y};
        break;
    case ParticleShapeType::Point:
        break;
    }
    if (shape.type != ParticleShapeType::Circle && shape.arc > 0.0f) {
        // The spread is centred on the direction: an arc of 90 turns it by -45 to 45 degrees.
        way = Turned(way, random.Range(-0.5f, 0.5f) * shape.arc);
    }
    const float length = glm::length(way);
    // A zero direction gives a particle that starts at rest, where dividing by its length would
    // give NaN.
    way = length > 0.0f ? way / length : glm::vec2(0.0f);
    glm::vec3 position(at, 0.0f);
    glm::vec3 velocity(way * random.Range(startSpeed.x, startSpeed.y), 0.0f);
    // World particles take the transform's pose once, at birth, and no longer follow it.
    // TransformDirection ignores scale, so startSpeed stays in world units. Local particles are
    // converted in Emit instead.
    if (simulationSpace == ParticleSimulationSpace::World && attached()) {
        position = transform().TransformPoint(position);
        velocity = transform().TransformDirection(velocity);
    }
    // Value can return exactly 1, which would index one past the end, so the index is capped at
    // the last colour. With three colours, 0.5 picks index 1.
    const Color colour =
        startColors.empty()
            ? Color::white()
            : startColors[std::min(
                  startColors.size() - 1,
                  static_cast<std::size_t>(random.Value() * static_cast<float>(startColors.size())))];
    // A lifetime of 0 is allowed: such a particle goes at the next step.
    run.particles.Add(position, velocity, std::max(random.Range(startLifetime.x, startLifetime.y), 0.0f),
                      random.Range(startSize.x, startSize.y), random.Range(startRotation.x, startRotation.y),
                      random.Range(angularVelocity.x, angularVelocity.y), colour);
}

void ParticleSystem::Emit(DrawBatch& batch, const CameraView& view) const {
    const ParticleArrays& live = _run->particles;
    const Sprite* drawn = sprite.get();
    Texture* texture = drawn != nullptr ? drawn->texture() : nullptr;
    // A sprite without a texture draws nothing, while no sprite at all still draws quads in the
    // particles' colours.
    if (live.count() == 0 || (drawn != nullptr && texture == nullptr)) {
        return;
    }
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    // Only the x scale is used, so particles keep their proportions under an uneven scale. World
    // particles ignore the transform's scale.
    const float scale = local ? transform().lossyScale().x : 1.0f;
    const bool sized = sizeOverLifetime.length() > 0;
    const bool tinted = !colorOverLifetime.keys.empty();

    if (texture != nullptr && texture->isVector()) {
        // Rasterised once for the largest particle it may show, so the picture stays the same.
        float most = 0.0f;
        for (std::size_t i = 0; i < live.count(); ++i) {
            const float life = live.lifetime[i] > 0.0f ? live.age[i] / live.lifetime[i] : 1.0f;
            most = std::max(most, live.size[i] * (sized ? sizeOverLifetime.Evaluate(life) : 1.0f));
        }
        // Counting the largest start size keeps the raster size from depending only on which
        // particles happen to be alive.
        most = std::max(most, startSize.y) * scale;
        const glm::vec3 centre = transform().position();
        const glm::vec3 a = view.WorldToScreenPoint(centre);
        // Measures how many pixels a width of that size covers at the system's position; the vec2
        // below leaves depth out.
        const glm::vec3 b = view.WorldToScreenPoint(centre + glm::vec3(most, 0.0f, 0.0f));
        const int pixels = std::max(1, static_cast<int>(std::ceil(glm::length(glm::vec2(b - a)))));
        batch.picture = texture->PictureFor(pixels, pixels);
    } else if (texture != nullptr) {
        batch.picture = texture->picture();
    }

    // Height over width: a 2 by 1 sprite gives 0.5. A particle's size is therefore its width, and
    // the height follows.
    const float aspect =
        drawn != nullptr && drawn->size().x > 0.0f ? drawn->size().y / drawn->size().x : 1.0f;
    batch.vertices.reserve(batch.vertices.size() + live.count() * 4);
    batch.indices.reserve(batch.indices.size() + live.count() * 6);
    for (std::size_t i = 0; i < live.count(); ++i) {
        const float life = live.lifetime[i] > 0.0f ? live.age[i] / live.lifetime[i] : 1.0f;
        const float half = 0.5f * scale * live.size[i] * (sized ? sizeOverLifetime.Evaluate(life) : 1.0f);
        const Color colour = tinted ? Times(live.color[i], colorOverLifetime.Evaluate(life)) : live.color[i];
        // Local particles go through the current matrix every time they are drawn, so they move
        // with the object.
        const glm::vec3 centre =
            local ? glm::vec3(toWorld * glm::vec4(live.position[i], 1.0f)) : live.position[i];
        const float radians = glm::radians(live.rotation[i]);
        const glm::vec3 across(std::cos(radians) * half, std::sin(radians) * half, 0.0f);
        // Half the height, at a right angle to across. With no rotation, half = 1 and aspect =
        // 0.5, across is (1, 0) and up is (0, 0.5). Both have z = 0, so quads lie in the world's
        // xy plane whatever the object's rotation.
        const glm::vec3 up(-across.y * aspect, across.x * aspect, 0.0f);
        // Corners run from bottom left counter-clockwise. v is 1 at the bottom and 0 at the top,
        // so the picture's first row is at the top.
        batch.AddQuad(
            {centre - across - up, colour, {0.0f, 1.0f}}, {centre + across - up, colour, {1.0f, 1.0f}},
            {centre + across + up, colour, {1.0f, 0.0f}}, {centre - across + up, colour, {0.0f, 0.0f}});
    }
}

} // namespace platform
