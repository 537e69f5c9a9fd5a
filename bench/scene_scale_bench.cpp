// Scenes of 1,000, 10,000 and 100,000 hiding spots (each a sprite, a box collider and the game's
// hiding-spot component, which registers with the level when it wakes): loading one (parse, build,
// wake), a frame of it drawn whole (the camera sways, so every sprite is projected again) and its
// unloading. Each should cost the same per spot at every size: the complexity line reports the fit.
#include "platform/data/JsonFile.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/engine/Engine.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneReader.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace {

using namespace platform;

// Generates scenes with a requested number of spots and times their loading, drawing and unloading
// through one Bench fixture. SceneText gives the camera ids 1 and 2, then each spot four
// consecutive ids from 10 + i * 4 (10 to 13, then 14 to 17): one for the object and three for its
// components. Text caches the string for each size, and Bench::Load parses, reads and attaches it
// as a new scene, which the benchmark hands back to Unload. The benchmarks differ in which of
// these steps run with the clock on.
std::string SceneText(int spots) {
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(
        {{"id", 1},
         {"name", "Camera"},
         {"position", {0.0, 0.0, -10.0}},
         {"components", {{{"id", 2}, {"type", "Camera"}, {"fields", {{"orthographicSize", 50.0}}}}}}});
    for (int i = 0; i < spots; ++i) {
        const int id = 10 + i * 4;
        // Spots fill a 300 by 300 grid at 0.3 spacing, from -45 to 44.7 on both axes, within the
        // camera's orthographicSize of 50. That is 90,000 places, so in the largest scene spot
        // 90,000 lands on spot 0 again.
        objects.push_back(
            {{"id", id},
             {"name", "Spot " + std::to_string(i)},
             {"position", {(i % 300) * 0.3 - 45.0, (i / 300 % 300) * 0.3 - 45.0, 0.0}},
             {"components",
              {{{"id", id + 1},
                {"type", "SpriteRenderer"},
                {"fields",
                 {{"sprite", {{"resource", "sprites/spots/barrel.svg"}}}, {"sortingOrder", i % 5}}}},
               {{"id", id + 2}, {"type", "BoxCollider2D"}},
               {{"id", id + 3}, {"type", "Tamboro.ZibboGloomfen.ObjectGhost"}}}}});
    }
    return nlohmann::json{{"type", "Scene"}, {"objects", objects}}.dump();
}

// An empty entry means this size has not been generated yet. Map entries stay put when others are
// added, so returned references remain valid.
const std::string& Text(int spots) {
    static std::map<int, std::string> texts;
    auto& text = texts[spots];
    if (text.empty()) {
        text = SceneText(spots);
    }
    return text;
}

// Members are destroyed in reverse order, so renderer goes before engine; the destructor detaches
// it first so that engine is not left pointing at it. backend must precede renderer, which is
// constructed from it.
struct Bench {
    Bench() : backend({1280, 720}, false), renderer(backend) {
        Log::SetConsoleEnabled(false);
        Paths::SetCachePath(std::filesystem::temp_directory_path() / "gloomfen-bench-cache");
        engine.SetDrawer(&renderer);
    }
    ~Bench() { engine.SetDrawer(nullptr); }

    Scene& Load(int spots) {
        ParsedJson parsed = ParseJson(Text(spots), "spots.json");
        auto roots = ReadSceneObjects(*parsed.value, "spots.json");
        Scene& scene = engine.world().CreateScene("spots");
        engine.world().Attach(std::move(roots), scene);
        return scene;
    }
    void Unload(Scene& scene) {
        engine.world().UnloadScene(scene);
        engine.Tick();
    }

    Engine engine;
    headless::RecordingRenderBackend backend;
    WorldRenderer renderer;
};

void LoadSpots(benchmark::State& state) {
    const int spots = static_cast<int>(state.range(0));
    Bench bench;
    // Fills the cache before the loop, so generating the text is not timed.
    Text(spots);
    for (auto _ : state) {
        Scene& scene = bench.Load(spots);
        state.PauseTiming();
        bench.Unload(scene);
        state.ResumeTiming();
    }
    state.SetComplexityN(spots);
    state.SetItemsProcessed(state.iterations() * spots);
}
BENCHMARK(LoadSpots)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void FrameOfSpots(benchmark::State& state) {
    const int spots = static_cast<int>(state.range(0));
    Bench bench;
    Scene& scene = bench.Load(spots);
    // Runs one frame before the loop, which keeps first-frame work out of the timing.
    bench.engine.Tick();
    Transform& camera = Camera::main()->transform();
    float sway = 0.001f;
    for (auto _ : state) {
        camera.SetPosition({sway, 0.0f, -10.0f});
        // The camera alternates between 0.001 and -0.001, so it moves every frame while the view
        // hardly changes.
        sway = -sway;
        bench.engine.Tick();
    }
    bench.Unload(scene);
    state.SetComplexityN(spots);
    state.SetItemsProcessed(state.iterations() * spots);
}
BENCHMARK(FrameOfSpots)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void UnloadSpots(benchmark::State& state) {
    const int spots = static_cast<int>(state.range(0));
    Bench bench;
    for (auto _ : state) {
        // Here the loading and a first frame are untimed; the clock covers UnloadScene and the
        // tick that follows it in Unload.
        state.PauseTiming();
        Scene& scene = bench.Load(spots);
        bench.engine.Tick();
        state.ResumeTiming();
        bench.Unload(scene);
    }
    state.SetComplexityN(spots);
    state.SetItemsProcessed(state.iterations() * spots);
}
BENCHMARK(UnloadSpots)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
