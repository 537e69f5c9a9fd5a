// A canvas of 300 buttons in a grid, laid out, hit-tested and drawn every frame through the
// engine into SDL's software renderer, beside the limit: the same 300 quads, already in SDL's
// form, sent straight to SDL_RenderGeometry on the same kind of surface.
#include "GradientPicture.h"
#include "StraightSdl.h"
#include "platform/drawing/Redraw.h"
#include "platform/drawing/Sprite.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace platform;
using bench_support::GradientPicture;
using bench_support::PicturePixels;

// RawGeometry places its quads by these counts, but the canvas is given only the cell size and
// gap. Twenty cells need 20 * 56 + 19 * 8 = 1272 pixels of the 1280, and a 21st would not fit;
// fifteen rows need 712 of 720. Changing a count, a cell or the window size can therefore make the
// two benchmarks draw different grids.
constexpr int Columns = 20;
constexpr int Rows = 15;
constexpr int ControlCount = Columns * Rows;
constexpr int Width = 1280;
constexpr int Height = 720;
// Cells of 56 x 40 with 8 between, from the top left corner.
constexpr float CellWidth = 56.0f;
constexpr float CellHeight = 40.0f;
constexpr float Gap = 8.0f;

void CanvasOfControls(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    sdl::OffscreenSurface surface(Width, Height);
    WorldRenderer renderer(surface.backend());
    engine.SetDrawer(&renderer);
    Texture texture(GradientPicture());
    // All 300 images share this sprite through a raw pointer, and the sprite is made from the
    // texture's address, so both must live through the last tick.
    auto sprite = Sprite::Create(&texture);
    engine.world().CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* canvas = engine.world().CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    SceneObject* gridObject = engine.world().CreateObject("Grid");
    // Parented before StretchToParent, so that the stretch has the canvas to refer to.
    gridObject->SetParentObject(canvas);
    gridObject->AddComponent<RectTransform>()->StretchToParent();
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = {CellWidth, CellHeight};
    grid->spacing = {Gap, Gap};
    for (int i = 0; i < ControlCount; ++i) {
        SceneObject* control = engine.world().CreateObject("Button");
        control->SetParentObject(gridObject);
        control->AddComponent<RectTransform>();
        auto* image = control->AddComponent<Image>();
        image->sprite = sprite.get();
        control->AddComponent<Button>();
    }
    // Run untimed, so the first frame of the new canvas is not counted.
    engine.Tick();
    for (auto _ : state) {
        // Every frame drawn anew, as when the interface moves.
        Redraw::Request();
        engine.Tick();
    }
    // The renderer is declared after the engine and so destroyed before it; detaching it here
    // leaves the engine no dangling drawer.
    engine.SetDrawer(nullptr);
    state.SetItemsProcessed(state.iterations() * ControlCount);
}

void RawGeometry(benchmark::State& state) {
    const auto picture = GradientPicture();
    bench_support::StraightSdl sdl(Width, Height, *picture, SDL_ScaleModeLinear);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < ControlCount; ++i) {
        // Quads fill row by row from the top left with y down, as SDL counts, so nothing is
        // flipped: i = 21 is column 1, row 1, from (64, 48) to (120, 88).
        const float x = static_cast<float>(i % Columns) * (CellWidth + Gap);
        const float y = static_cast<float>(i / Columns) * (CellHeight + Gap);
        bench_support::AddQuad(vertices, indices, x, y, x + CellWidth, y + CellHeight);
    }
    // The vertices are built once beforehand, so the timed part is only the clear, to opaque black
    // by default, the draw and the flush.
    sdl.Run(state, vertices, indices);
    state.SetItemsProcessed(state.iterations() * ControlCount);
}

} // namespace

BENCHMARK(CanvasOfControls)->Unit(benchmark::kMillisecond);
BENCHMARK(RawGeometry)->Unit(benchmark::kMillisecond);
