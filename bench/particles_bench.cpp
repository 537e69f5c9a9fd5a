// Particles. Stepping 10,000 of them through a particle system beside a plain loop over the same
// arrays; drawing them through the engine (sorting, CPU projection, one batch) into SDL's software
// renderer beside the same quads sent straight to SDL_RenderGeometry; and the first level left to
// play on by itself in a window, its fireflies drifting, beside the same level without them.
#include "GradientPicture.h"
#include "LevelInWindow.h"
#include "StraightSdl.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Redraw.h"
#include "platform/drawing/Sprite.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/particles/ParticleSystem.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace platform;

constexpr int Count = 10000;
constexpr float Step = 1.0f / 60.0f;
const glm::vec3 Gravity{0.0f, -1.0f, 0.0f};
constexpr float Drag = 0.5f;

// Particles that live for ever, spread over the view on a 100 x 100 grid.
glm::vec3 PlaceOf(int i) {
    return {-7.5f + 15.0f * static_cast<float>(i % 100) / 100.0f,
            -4.0f + 8.0f * static_cast<float>(i / 100) / 100.0f, 0.0f};
}

void Fill(ParticleArrays& particles) {
    particles.Clear();
    for (int i = 0; i < Count; ++i) {
        particles.Add(PlaceOf(i), {0.01f, 0.02f, 0.0f}, 1e9f, 0.1f, 0.0f, 10.0f, Color::white());
    }
}

/// A system holding the particles at their places on the grid (one born a step, in world space,
/// where the system stands), emitting nothing more, stepped as a frame steps it.
class StillSystem {
public:
    explicit StillSystem(Engine& engine, float size = 0.1f) {
        system = engine.world().CreateObject("Particles")->AddComponent<ParticleSystem>();
        system->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        system->simulationSpace = ParticleSimulationSpace::World;
        system->rateOverTime = 1.0f / Step;
        system->maxParticles = Count;
        system->startLifetime = {1e9f, 1e9f};
        system->startSpeed = {0.0f, 0.0f};
        system->startSize = {size, size};
        system->randomSeed = 3;
        system->Play();
        for (int i = 0; i < Count; ++i) {
            system->transform().SetPosition(PlaceOf(i));
            system->Simulate(Step);
        }
        system->Stop();
        system->gravity = Gravity;
        system->drag = Drag;
    }
    ParticleSystem* system = nullptr;
};

void StepThroughSystem(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    StillSystem still(engine);
    for (auto _ : state) {
        still.system->Simulate(Step);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * still.system->particleCount());
}

void StepPlainLoop(benchmark::State& state) {
    ParticleArrays particles;
    Fill(particles);
    const glm::vec3 pull = Gravity * Step;
    const float keep = 1.0f - Drag * Step;
    for (auto _ : state) {
        for (std::size_t i = 0; i < particles.count(); ++i) {
            particles.age[i] += Step;
            particles.velocity[i] = (particles.velocity[i] + pull) * keep;
            particles.position[i] += particles.velocity[i] * Step;
            particles.rotation[i] += particles.spin[i] * Step;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Count);
}

constexpr int Width = 1280;
constexpr int Height = 720;
// 80 pixels a unit: a particle of a tenth of a unit is 8 pixels across.
constexpr float PixelsPerUnit = 80.0f;
constexpr float Size = 0.1f;

void DrawThroughEngine(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    sdl::OffscreenSurface surface(Width, Height);
    WorldRenderer renderer(surface.backend());
    engine.SetDrawer(&renderer);
    Texture texture(bench_support::GradientPicture());
    auto sprite = Sprite::Create(&texture, {0.5f, 0.5f}, bench_support::PicturePixels / Size);
    auto* cameraObject = engine.world().CreateObject("Camera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Camera>()->orthographicSize = 4.5f;
    StillSystem still(engine, Size);
    still.system->sprite = sprite.get();
    engine.Tick();
    for (auto _ : state) {
        // Every frame drawn whole, as the particles fall.
        engine.Tick();
        Redraw::Request();
    }
    engine.SetDrawer(nullptr);
    state.SetItemsProcessed(state.iterations() * Count);
}

void DrawStraightSdl(benchmark::State& state) {
    const auto picture = bench_support::GradientPicture();
    bench_support::StraightSdl sdl(Width, Height, *picture, SDL_ScaleModeLinear);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const float half = Size * PixelsPerUnit / 2.0f;
    for (int i = 0; i < Count; ++i) {
        const glm::vec3 at = PlaceOf(i);
        const float x = Width * 0.5f + at.x * PixelsPerUnit;
        const float y = Height * 0.5f - at.y * PixelsPerUnit;
        bench_support::AddQuad(vertices, indices, x - half, y - half, x + half, y + half);
    }
    sdl.Run(state, vertices, indices);
    state.SetItemsProcessed(state.iterations() * Count);
}

bench_support::LevelInWindow& TheLevel() {
    static bench_support::LevelInWindow level;
    return level;
}

// The first level standing, its web swaying and its fireflies drifting, with the fireflies on
// or off; the share of a core its frames take at 60 a second.
void IdleLevel(benchmark::State& state, bool fireflies) {
    bench_support::LevelInWindow& level = TheLevel();
    for (ParticleSystem* system : level.engine->world().FindObjectsOfType<ParticleSystem>()) {
        system->SetEnabled(fireflies);
    }
    level.Tick();
    double area = 0.0;
    const double before = bench_support::ProcessSeconds();
    for (auto _ : state) {
        level.Tick();
        for (const Rect& region : level.renderer->lastRegions()) {
            area += static_cast<double>(region.width) * static_cast<double>(region.height);
        }
    }
    const double perFrame =
        (bench_support::ProcessSeconds() - before) / static_cast<double>(state.iterations());
    state.counters["core_share_at_60Hz_percent"] = perFrame * 60.0 * 100.0;
    state.counters["screen_share_redrawn"] =
        area / static_cast<double>(state.iterations()) / (static_cast<double>(Width) * Height);
}

void IdleLevelWithFireflies(benchmark::State& state) {
    IdleLevel(state, true);
}
void IdleLevelWithoutFireflies(benchmark::State& state) {
    IdleLevel(state, false);
}

} // namespace

BENCHMARK(StepThroughSystem)->Unit(benchmark::kMicrosecond);
BENCHMARK(StepPlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawThroughEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawStraightSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleLevelWithFireflies)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleLevelWithoutFireflies)->Unit(benchmark::kMicrosecond);
