// 200 labels in several scripts whose texts change every frame, laid out (shaping, fallback
// faces, bidirectional order) and drawn through the engine from the glyph atlas, beside the
// limit: the same glyphs copied straight from the atlas texture with SDL_RenderCopy, one
// rectangle each, with no layout at all.
#include "StraightSdl.h"
#include "platform/device/SystemLanguage.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/TextLabel.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/drawing/text/TextQuads.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <SDL.h>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Sets the cost of text that changes every frame against that of copying finished glyphs. Both
// benchmarks take their strings from TextOf and their places from PlaceOf. EngineLabels sets new
// strings and ticks the engine inside the timed loop, while AtlasGlyphCopies does its layout once
// beforehand and leaves only the copies to be timed. Both count labels, not glyphs, as items, so
// their rates compare directly.
constexpr int LabelCount = 200;
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int FontPixels = 24;
// 80 pixels a unit, as the engine's camera below shows 16 x 9 units.
constexpr float PixelsPerUnit = 80.0f;

const std::array<std::string, 8> Words{"Level", "Niveau", "Уровень",  "المرحلة",
                                       "שלב",   "स्तर",    "ステージ", "단계"};

// The number grows by 7 a frame, so a label's string differs from the one before: label 3 ends in
// 17 at frame 2 and in 24 at frame 3.
std::string TextOf(int label, long long frame) {
    return Words[static_cast<std::size_t>(label) % Words.size()] + " " + std::to_string(frame * 7 + label);
}

// Labels on a 10 x 20 grid over the view.
glm::vec3 PlaceOf(int i) {
    // Dividing by 9 and 19, not 10 and 20, puts the outer labels on the grid's edges: label 0 at
    // (-6.4, -4.2), label 199 at (6.4, 4.2). The row relies on i / 10 dropping its remainder
    // before the cast.
    return {-6.4f + 12.8f * static_cast<float>(i % 10) / 9.0f,
            -4.2f + 8.4f * static_cast<float>(i / 10) / 19.0f, 0.0f};
}

void EngineLabels(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    DeviceLanguage::Force(SystemLanguage::English);
    Engine engine;
    sdl::OffscreenSurface surface(Width, Height);
    WorldRenderer renderer(surface.backend());
    engine.SetDrawer(&renderer);
    auto* cameraObject = engine.world().CreateObject("Camera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Camera>()->orthographicSize = 4.5f;
    std::vector<TextLabel*> labels;
    for (int i = 0; i < LabelCount; ++i) {
        auto* object = engine.world().CreateObject("label");
        object->transform().SetPosition(PlaceOf(i));
        auto* label = object->AddComponent<TextLabel>();
        label->fontSize = FontPixels;
        label->pixelsPerUnit = PixelsPerUnit;
        labels.push_back(label);
    }
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < LabelCount; ++i) {
            labels[static_cast<std::size_t>(i)]->text = TextOf(i, frame);
        }
        engine.Tick();
    }
    // The engine is declared before the renderer and so outlives it; it must let go of the pointer
    // first.
    engine.SetDrawer(nullptr);
    state.SetItemsProcessed(state.iterations() * LabelCount);
}

void AtlasGlyphCopies(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    DeviceLanguage::Force(SystemLanguage::English);
    std::vector<bench_support::StraightSdl::Copy> copies;
    std::shared_ptr<Picture> atlas;
    for (int i = 0; i < LabelCount; ++i) {
        const text::TextQuads quads = text::QuadsFor(text::LayoutText(TextOf(i, 1), FontPixels));
        atlas = quads.picture;
        const glm::vec3 at = PlaceOf(i);
        // World y points up and SDL's down, hence the minus below. Label 0 is centred on x = 640 -
        // 512 = 128 and y = 360 + 336 = 696.
        const float left = Width * 0.5f + at.x * PixelsPerUnit - quads.size.x * 0.5f;
        const float top = Height * 0.5f - at.y * PixelsPerUnit - quads.size.y * 0.5f;
        const glm::vec2 atlasSize(atlas->width(), atlas->height());
        for (const text::GlyphQuad& quad : quads.quads) {
            // The product can fall just short of a whole texel, and converting without rounding
            // would cut 11.999 to 11.
            const glm::ivec2 from(glm::round(quad.uvMin * atlasSize));
            const glm::ivec2 to(glm::round(quad.uvMax * atlasSize));
            const SDL_Rect source{from.x, from.y, to.x - from.x, to.y - from.y};
            const SDL_Rect target{static_cast<int>(std::lround(left + quad.topLeft.x)),
                                  static_cast<int>(std::lround(top + quad.topLeft.y)),
                                  static_cast<int>(std::lround(quad.size.x)),
                                  static_cast<int>(std::lround(quad.size.y))};
            copies.push_back({source, target});
        }
    }
    // One texture serves all the copies, so the labels must share one atlas picture.
    bench_support::StraightSdl sdl(Width, Height, *atlas, SDL_ScaleModeNearest);
    sdl.RunCopies(state, copies);
    state.SetItemsProcessed(state.iterations() * LabelCount);
}

} // namespace

BENCHMARK(EngineLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(AtlasGlyphCopies)->Unit(benchmark::kMillisecond);
