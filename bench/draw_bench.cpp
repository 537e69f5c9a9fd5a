// 2,000 sprites drawn through the engine (sorting, CPU projection, batching) into SDL's software
// renderer, beside the limit: the same triangles, already in SDL's form, sent straight to
// SDL_RenderGeometry on the same kind of surface.
#include "GradientPicture.h"
#include "StraightSdl.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace platform;
using bench_support::GradientPicture;
using bench_support::PicturePixels;

constexpr int SpriteCount = 2000;
constexpr int Width = 1280;
constexpr int Height = 720;

// Sprites of a quarter unit spread over the view, on a 50 x 40 grid.
glm::vec3 PlaceOf(int i) {
    return {-8.0f + 16.0f * static_cast<float>(i % 50) / 50.0f,
            -4.5f + 9.0f * static_cast<float>(i / 50) / 40.0f, 0.0f};
}

void EngineDraw(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    sdl::OffscreenSurface surface(Width, Height);
    WorldRenderer renderer(surface.backend());
    engine.SetDrawer(&renderer);
    Texture texture(GradientPicture());
    auto sprite = Sprite::Create(&texture, {0.5f, 0.5f}, PicturePixels * 4.0f);
    auto* cameraObject = engine.world().CreateObject("Camera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Camera>()->orthographicSize = 4.5f;
    for (int i = 0; i < SpriteCount; ++i) {
        auto* object = engine.world().CreateObject("sprite");
        object->transform().SetPosition(PlaceOf(i));
        auto* spriteRenderer = object->AddComponent<SpriteRenderer>();
        spriteRenderer->sprite = sprite.get();
        spriteRenderer->sortingOrder = i % 7;
    }
    engine.Tick();
    // A camera that sways by a hair changes every triangle, so each frame is drawn whole rather
    // than repeated or copied from a layer.
    float sway = 0.001f;
    for (auto _ : state) {
        cameraObject->transform().SetPosition({sway, 0.0f, -10.0f});
        sway = -sway;
        engine.Tick();
    }
    engine.SetDrawer(nullptr);
    state.SetItemsProcessed(state.iterations() * SpriteCount);
}

void RawGeometry(benchmark::State& state) {
    const auto picture = GradientPicture();
    bench_support::StraightSdl sdl(Width, Height, *picture, SDL_ScaleModeLinear);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // The engine's view: 16 x 9 units over 1280 x 720 pixels, 80 pixels a unit; a sprite is 20.
    // In the engine's drawing order: by order in layer (i % 7), then as enabled.
    std::vector<int> order(SpriteCount);
    for (int i = 0; i < SpriteCount; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    std::stable_sort(order.begin(), order.end(), [](int a, int b) { return a % 7 < b % 7; });
    for (int i : order) {
        const glm::vec3 at = PlaceOf(i);
        const float x = Width * 0.5f + at.x * 80.0f;
        const float y = Height * 0.5f - at.y * 80.0f;
        bench_support::AddQuad(vertices, indices, x - 10, y - 10, x + 10, y + 10);
    }
    sdl.Run(state, vertices, indices, {48, 77, 120, 255});
    state.SetItemsProcessed(state.iterations() * SpriteCount);
}

} // namespace

BENCHMARK(EngineDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(RawGeometry)->Unit(benchmark::kMillisecond);
