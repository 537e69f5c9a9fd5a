// The first level in a 1280 x 720 window on SDL's "dummy" video driver, which draws with the
// software renderer as a machine without a GPU does. A frame drawn whole (the camera sways by a
// hair, so every triangle changes), a frame where the walker moves (what lies below it comes from
// a layer), and the level as it stands once its first walk is done, the cobweb on the lantern
// pole swaying: drawn only around the web, beside the same frames drawn whole. The limit of a
// whole frame: the same pictures, already rasterised and in SDL's form, drawn straight with
// SDL_RenderGeometry into the same window. Then the program itself: start to its first drawn
// frame on a warm picture cache, and its resident memory playing the level.
#include "LevelInWindow.h"
#include "game/level/BackgroundLoader.h"
#include "game/level/LevelData.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Redraw.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/SoftwareTriangles.h"
#include "platform/engine/Engine.h"
#include "platform/files/Paths.h"
#include "platform/log/Log.h"
#include "platform/object/SceneObject.h"
#include "platform/resources/Resources.h"
#include "platform/window/sdl/SdlWindow.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace platform;

constexpr int Width = 1280;
constexpr int Height = 720;
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool NamedLike(const SceneObject* object, const std::string& part) {
    for (; object != nullptr; object = object->parent()) {
        if (object->name().find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Records each frame's triangles with their pictures, to be drawn again straight with SDL.
class CapturingBackend final : public RenderBackend {
public:
    struct Call {
        std::shared_ptr<Picture> picture;
        std::vector<ScreenVertex> vertices;
        std::vector<int> indices;
    };
    glm::ivec2 BeginFrame() override {
        calls.clear();
        return {Width, Height};
    }
    void SetViewport(const Rect&) override {}
    void Clear(const Color& color, const Rect&) override { background = color; }
    void DrawTriangles(const std::shared_ptr<Picture>& picture, std::span<const ScreenVertex> vertices,
                       std::span<const int> indices) override {
        calls.push_back({picture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    void EndFrame() override {}

    std::vector<Call> calls;
    Color background;
};

// The level booted and its first walk done.
class Level : public bench_support::LevelInWindow {
public:
    Level() : residentMegabytes(ResidentMegabytes()) {}

    Transform& Camera() { return Camera::main()->transform(); }
    Transform* Walker() {
        for (Renderer* drawn : Renderer::enabledRenderers()) {
            if (NamedLike(&drawn->sceneObject(), "Walker")) {
                return &drawn->transform();
            }
        }
        return nullptr;
    }

    double residentMegabytes = 0.0;
};

Level& TheLevel() {
    static Level level;
    return level;
}

void LevelFrameDrawnWhole(benchmark::State& state) {
    Level& level = TheLevel();
    const glm::vec3 at = level.Camera().position();
    float sway = 0.001f;
    for (auto _ : state) {
        level.Camera().SetPosition(at + glm::vec3(sway, 0.0f, 0.0f));
        sway = -sway;
        level.window->PumpEvents(level.engine->input());
        level.engine->Tick();
    }
    level.Camera().SetPosition(at);
    state.counters["resident_MB"] = level.residentMegabytes;
}
BENCHMARK(LevelFrameDrawnWhole)->Unit(benchmark::kMillisecond);

void LevelFrameWalkerMoving(benchmark::State& state) {
    Level& level = TheLevel();
    Transform* walker = level.Walker();
    if (walker == nullptr) {
        state.SkipWithError("no walker in the level");
        return;
    }
    const glm::vec3 at = walker->position();
    float step = 0.01f;
    for (auto _ : state) {
        walker->SetPosition(at + glm::vec3(step, 0.0f, 0.0f));
        step = -step;
        level.window->PumpEvents(level.engine->input());
        level.engine->Tick();
    }
    walker->SetPosition(at);
}
BENCHMARK(LevelFrameWalkerMoving)->Unit(benchmark::kMillisecond);

// The window's backend as one that cannot keep its frame: every frame that changed is drawn
// whole (over the layer below what moves), as frames were before they were drawn in parts.
class WholeFrames final : public RenderBackend {
public:
    explicit WholeFrames(RenderBackend& inner) : _inner(inner) {}
    glm::ivec2 BeginFrame() override { return _inner.BeginFrame(); }
    void SetViewport(const Rect& pixels) override { _inner.SetViewport(pixels); }
    void Clear(const Color& color, const Rect& pixels) override { _inner.Clear(color, pixels); }
    void DrawTriangles(const std::shared_ptr<Picture>& picture, std::span<const ScreenVertex> vertices,
                       std::span<const int> indices) override {
        _inner.DrawTriangles(picture, vertices, indices);
    }
    void DrawSurface(const std::shared_ptr<Picture>& picture, std::span<const ScreenVertex> vertices,
                     std::span<const int> indices) override {
        _inner.DrawSurface(picture, vertices, indices);
    }
    void EndFrame() override { _inner.EndFrame(); }
    void RepeatFrame() override { _inner.RepeatFrame(); }
    bool BeginLayer(int slot) override { return _inner.BeginLayer(slot); }
    void EndLayer() override { _inner.EndLayer(); }
    void DrawLayer(int slot, const Rect& pixels) override { _inner.DrawLayer(slot, pixels); }
    void ReleaseLayer(int slot) override { _inner.ReleaseLayer(slot); }

private:
    RenderBackend& _inner;
};

// The level playing on by itself: the web sways, and now and then every hiding spot squashes.
// Drawn only around what changed, or whole.
void CobwebSwaying(benchmark::State& state, bool whole) {
    Level& level = TheLevel();
    WholeFrames wholeFrames(level.window->backend());
    WorldRenderer wholeRenderer(wholeFrames);
    WorldRenderer& renderer = whole ? wholeRenderer : *level.renderer;
    level.engine->SetDrawer(&renderer);
    level.engine->Tick();
    std::size_t drawn = 0;
    std::size_t partial = 0;
    double area = 0.0;
    const double cpuBefore = bench_support::ProcessSeconds();
    for (auto _ : state) {
        level.window->PumpEvents(level.engine->input());
        level.engine->Tick();
        drawn += renderer.lastFrameChanged() ? 1 : 0;
        const auto& regions = renderer.lastRegions();
        partial += regions.empty() ? 0 : 1;
        for (const Rect& region : regions) {
            area += static_cast<double>(region.width) * static_cast<double>(region.height);
        }
    }
    const double cpuPerFrame =
        (bench_support::ProcessSeconds() - cpuBefore) / static_cast<double>(state.iterations());
    level.engine->SetDrawer(level.renderer.get());
    // The level's renderer has not seen the frames drawn meanwhile.
    Redraw::Request();
    state.counters["core_share_at_60Hz_percent"] = cpuPerFrame * 60.0 * 100.0;
    state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
    state.counters["partial_share"] = static_cast<double>(partial) / static_cast<double>(state.iterations());
    state.counters["screen_share_per_partial"] =
        partial > 0 ? area / static_cast<double>(partial) / (static_cast<double>(Width) * Height) : 0.0;
}

void LevelFrameCobwebSwaying(benchmark::State& state) {
    CobwebSwaying(state, false);
}
BENCHMARK(LevelFrameCobwebSwaying)->Unit(benchmark::kMicrosecond);

void LevelFrameCobwebSwayingDrawnWhole(benchmark::State& state) {
    CobwebSwaying(state, true);
}
BENCHMARK(LevelFrameCobwebSwayingDrawnWhole)->Unit(benchmark::kMicrosecond);

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

void StraightSdlLimit(benchmark::State& state) {
    Level& level = TheLevel();
    CapturingBackend capture;
    WorldRenderer capturing(capture);
    capturing.Draw();
    SDL_Renderer* sdl = SDL_GetRenderer(SDL_GetWindowFromID(1));
    if (sdl == nullptr) {
        state.SkipWithError("no window renderer");
        return;
    }
    struct Ready {
        SDL_Texture* texture = nullptr;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Ready> ready;
    for (const auto& call : capture.calls) {
        Ready one;
        if (call.picture != nullptr) {
            one.texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            call.picture->width(), call.picture->height());
            SDL_UpdateTexture(one.texture, nullptr, call.picture->pixels().data(), call.picture->width() * 4);
            SDL_SetTextureBlendMode(one.texture, SDL_BLENDMODE_BLEND);
        }
        // Half a texel in from the edges, as the engine's backend does: SDL's software rasteriser
        // reads one texel past the last at u = 1.
        const glm::vec2 texel = call.picture != nullptr
                                    ? 0.5f / glm::vec2(call.picture->width(), call.picture->height())
                                    : glm::vec2(0.0f);
        for (const ScreenVertex& v : call.vertices) {
            one.vertices.push_back(
                {{v.position.x, Height - v.position.y},
                 {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                 {std::clamp(v.uv.x, texel.x, 1.0f - texel.x), std::clamp(v.uv.y, texel.y, 1.0f - texel.y)}});
        }
        one.indices = call.indices;
        // Cut as the engine's backend cuts them, where the software rasteriser would overflow.
        std::vector<SDL_Vertex> split;
        if (call.picture != nullptr &&
            sdl::SplitLargeTriangles(one.vertices, one.indices,
                                     std::max({call.picture->width(), call.picture->height(), Height}),
                                     split)) {
            one.vertices = std::move(split);
            one.indices.resize(one.vertices.size());
            std::iota(one.indices.begin(), one.indices.end(), 0);
        }
        ready.push_back(std::move(one));
    }
    const Color& back = capture.background;
    for (auto _ : state) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, ToByte(back.r), ToByte(back.g), ToByte(back.b), 255);
        SDL_RenderClear(sdl);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        for (const Ready& one : ready) {
            SDL_RenderGeometry(sdl, one.texture, one.vertices.data(), static_cast<int>(one.vertices.size()),
                               one.indices.data(), static_cast<int>(one.indices.size()));
        }
        SDL_RenderPresent(sdl);
    }
    for (const Ready& one : ready) {
        if (one.texture != nullptr) {
            SDL_DestroyTexture(one.texture);
        }
    }
    state.counters["pictures"] = static_cast<double>(ready.size());
    (void)level;
}
BENCHMARK(StraightSdlLimit)->Unit(benchmark::kMillisecond);

// The program run once with these arguments: its wall time and its peak resident memory.
struct Run {
    double seconds = 0.0;
    double peakMegabytes = 0.0;
    bool ok = false;
};

Run RunProgram(const std::vector<std::string>& options, const std::filesystem::path& cache) {
    std::vector<std::string> arguments{GLOOMFEN_PROGRAM};
    arguments.reserve(options.size() + 1);
    for (const std::string& option : options) {
        arguments.push_back(option);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    Run run;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Start to the first frame of the level drawn (headless, the frame written out), then exit; the
// cache is warmed by a first run.
void ProgramFirstDrawnFrameWarmCache(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("gloomfen-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<std::string> arguments = {"--headless",
                                                "--scene",
                                                "Level1",
                                                "--frames",
                                                "1",
                                                "--data-dir",
                                                (folder / "data").string(),
                                                "--screenshot",
                                                (folder / "first.jpg").string()};
    const Run cold = RunProgram(arguments, folder / "cache");
    for (auto _ : state) {
        const Run warm = RunProgram(arguments, folder / "cache");
        state.SetIterationTime(warm.seconds);
        if (!warm.ok) {
            state.SkipWithError("the program failed");
            break;
        }
    }
    state.counters["cold_s"] = cold.seconds;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(ProgramFirstDrawnFrameWarmCache)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The program in its window for 240 frames of the level (its first walk included).
void ProgramResidentMemory(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("gloomfen-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Run run;
    for (auto _ : state) {
        run = RunProgram({"--scene", "Level1", "--frames", "240", "--data-dir", (folder / "data").string()},
                         folder / "cache");
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_resident_MB"] = run.peakMegabytes;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(ProgramResidentMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
