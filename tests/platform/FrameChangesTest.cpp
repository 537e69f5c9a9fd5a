// Frames are drawn again only when what they show changed, and unchanged scenery below what moves
// is copied from a layer: the pixels must be those of a frame drawn whole.
#include "DrawingTestSupport.h"
#include "platform/drawing/Redraw.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "support/EngineFixture.h"

#include <functional>

using namespace platform;
using testing_support::DrawingKit;

namespace {

// One camera and one red sprite on a backend that records calls instead of drawing, so frames
// drawn and frames repeated can be counted apart.
class FrameChangesTest : public testing_support::EngineFixture {
protected:
    FrameChangesTest() : backend({200, 100}), renderer(backend) {
        engine().SetDrawer(&renderer);
        camera = DrawingKit::AddCamera(*CreateObject("Camera"), 5.0f, {0.1f, 0.2f, 0.3f, 1.0f});
        sprite = DrawingKit::AddSprite(*CreateObject("a"),
                                       kit.SpriteOf(kit.SolidTexture(10, 10, {1, 0, 0, 1})), {0, 0, 0});
    }
    // The engine outlives the renderer member, so it must let go of it first.
    ~FrameChangesTest() override { engine().SetDrawer(nullptr); }

    headless::RecordingRenderBackend backend;
    WorldRenderer renderer;
    DrawingKit kit;
    Camera* camera = nullptr;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(FrameChangesTest, AnUnchangedFrameIsNotDrawnAgainAndEveryKindOfChangeIsDrawn) {
    StepFrames(3);
    // Of the three steps the first is drawn, and the other two, with nothing changed, are repeats.
    EXPECT_EQ(backend.frames(), 1);
    EXPECT_EQ(backend.repeatedFrames(), 2);
    EXPECT_FALSE(renderer.lastFrameChanged());
    EXPECT_EQ(backend.drawCalls().size(), 1u) << "the last frame drawn stays recorded";

    // The changes build on one another in this order: the sprite has to be hidden before showing
    // it again is a change at all.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"moved",
         [&] {
             sprite->transform().SetPosition({1, 0, 0});
         }},
        {"tinted",
         [&] {
             sprite->color = {0, 1, 0, 1};
         }},
        {"another picture",
         [&] {
             // The new picture has the same size, so only its identity and colour tell it from the
             // old one.
             sprite->sprite = kit.SpriteOf(kit.SolidTexture(10, 10, {0, 0, 1, 1}));
         }},
        {"hidden", [&] { sprite->SetEnabled(false); }},
        {"shown again", [&] { sprite->SetEnabled(true); }},
        {"camera moved",
         [&] {
             camera->transform().SetPosition({0.5f, 0, -10});
         }},
        {"background", [&] { camera->backgroundColor = Color::black(); }},
        {"viewport",
         [&] {
             camera->rect = {0, 0, 0.5f, 1};
         }},
        {"resized",
         [&] {
             backend.SetSize({300, 100});
         }},
        {"asked to redraw", [] { Redraw::Request(); }},
    };
    for (const auto& [name, change] : changes) {
        const int drawn = backend.frames();
        change();
        StepFrames(1);
        // One step draws exactly one more frame, and the second step adds none: the change must be
        // remembered as seen, or every later frame would be drawn again.
        EXPECT_EQ(backend.frames(), drawn + 1) << name;
        EXPECT_TRUE(renderer.lastFrameChanged()) << name;
        StepFrames(1);
        EXPECT_EQ(backend.frames(), drawn + 1) << name << ": the frame after is the same";
    }
}

// Passes everything to the software renderer and counts what reaches it.
class CountingBackend final : public RenderBackend {
public:
    explicit CountingBackend(RenderBackend& inner) : _inner(inner) {}

    glm::ivec2 BeginFrame() override {
        // The counts start again with each frame, repeated ones included, so after a step they
        // describe that frame alone.
        triangleCalls = 0;
        layerCopies = 0;
        layersDrawn = 0;
        return _inner.BeginFrame();
    }
    void SetViewport(const Rect& pixels) override { _inner.SetViewport(pixels); }
    void Clear(const Color& color, const Rect& pixels) override { _inner.Clear(color, pixels); }
    void DrawTriangles(const std::shared_ptr<Picture>& picture, std::span<const ScreenVertex> vertices,
                       std::span<const int> indices) override {
        // Triangles that go into a layer are left out, so the count tells what was drawn straight
        // to the frame.
        triangleCalls += _inLayer ? 0 : 1;
        _inner.DrawTriangles(picture, vertices, indices);
    }
    void EndFrame() override { _inner.EndFrame(); }
    void RepeatFrame() override {
        triangleCalls = 0;
        layerCopies = 0;
        layersDrawn = 0;
        _inner.RepeatFrame();
    }
    bool BeginLayer(int slot) override {
        // The inner backend may refuse a layer; then nothing counts as layered and the triangles
        // that follow are counted as the frame's own.
        _inLayer = _inner.BeginLayer(slot);
        layersDrawn += _inLayer ? 1 : 0;
        return _inLayer;
    }
    void EndLayer() override {
        _inLayer = false;
        _inner.EndLayer();
    }
    void DrawLayer(int slot, const Rect& pixels) override {
        ++layerCopies;
        _inner.DrawLayer(slot, pixels);
    }
    void ReleaseLayer(int slot) override { _inner.ReleaseLayer(slot); }

    int triangleCalls = 0;
    int layerCopies = 0;
    int layersDrawn = 0;

private:
    // Not owned: the inner backend must outlive this one.
    RenderBackend& _inner;
    bool _inLayer = false;
};

// Four sprites with orders 0 to 3 from the ground up, drawn through the counting backend. Which of
// them share a layer depends on this order: a layer can hold only those below the lowest one that
// changes.
class LayerTest : public testing_support::EngineFixture {
protected:
    // The reference surface is not wrapped, so drawing the comparison leaves the counts as the
    // tested frame set them.
    LayerTest() : surface(200, 100), counting(surface.backend()), renderer(counting), reference(200, 100) {
        engine().SetDrawer(&renderer);
        DrawingKit::AddCamera(*CreateObject("Camera"), 5.0f, {0.1f, 0.1f, 0.3f, 1.0f});
        ground = Square({0.2f, 0.6f, 0.3f, 1.0f}, 16, {0, -1, 0}, 0);
        house = Square({0.8f, 0.5f, 0.2f, 1.0f}, 4, {2, 0, 0}, 1);
        walker = Square({1, 1, 1, 1}, 2, {-6, 0, 0}, 2);
        ghost = Square({0.7f, 0.7f, 1.0f, 1.0f}, 3, {-1, 1, 0}, 3);
        ghost->color = {1, 1, 1, 0.5f};
    }
    ~LayerTest() override { engine().SetDrawer(nullptr); }

    SpriteRenderer* Square(const Color& color, float units, glm::vec3 position, int order) {
        // At the kit's 10 pixels per unit this gives the size asked for: 16 units need 160 pixels.
        const int side = static_cast<int>(units * 10.0f);
        return DrawingKit::AddSprite(*CreateObject("Square"),
                                     kit.SpriteOf(kit.SolidTexture(side, side, color)), position, order);
    }
    // The frame drawn, beside the same world drawn whole by a renderer that never saw it before.
    void ExpectFrameAsDrawnWhole(const char* step) {
        StepFrames(1);
        testing_support::ExpectSameAsDrawnWhole(surface, reference, step);
    }

    // Each of the next three is built from the one before it, so their order must stay.
    sdl::OffscreenSurface surface;
    CountingBackend counting;
    WorldRenderer renderer;
    sdl::OffscreenSurface reference;
    DrawingKit kit;
    SpriteRenderer* ground = nullptr;
    SpriteRenderer* house = nullptr;
    SpriteRenderer* walker = nullptr;
    SpriteRenderer* ghost = nullptr;
};

TEST_F(LayerTest, WhatStaysIsCopiedFromALayerAndTheFrameIsTheSameAsOneDrawnWhole) {
    ExpectFrameAsDrawnWhole("first frame");
    for (int step = 1; step <= 3; ++step) {
        walker->transform().SetPosition({-6.0f + 0.7f * static_cast<float>(step), 0, 0});
        ExpectFrameAsDrawnWhole("walking");
    }
    // The counts are those of the third step, which only copies the layer made earlier.
    EXPECT_EQ(counting.layerCopies, 1);
    EXPECT_EQ(counting.layersDrawn, 0) << "the ground and the house were layered on the first step";
    // The ghost did not change, but it lies over the walker and is half transparent, so it has to
    // be blended again on top.
    EXPECT_EQ(counting.triangleCalls, 2) << "only the walker and the ghost over it are drawn";

    // The walker stops and the ghost rises: the layer grows to hold the walker.
    ghost->transform().SetPosition({-1, 1.5f, 0});
    ExpectFrameAsDrawnWhole("ghost rising");
    // The walker now stands still below the ghost, so the layer is drawn anew with ground, house
    // and walker in it.
    EXPECT_EQ(counting.layersDrawn, 1);
    ghost->transform().SetPosition({-1, 2, 0});
    ExpectFrameAsDrawnWhole("ghost risen");
    // With the larger layer in place, the ghost alone is left to draw.
    EXPECT_EQ(counting.triangleCalls, 1);

    // The walker, held in the layer, walks again: the layer shrinks.
    walker->transform().SetPosition({-3, 0, 0});
    ExpectFrameAsDrawnWhole("walking on");
    EXPECT_EQ(counting.layersDrawn, 1);
    // The new layer holds the ground and the house again; the walker and the ghost are drawn over
    // it.
    EXPECT_EQ(counting.triangleCalls, 2);

    // What is at the bottom changes: no layer holds anything.
    ground->color = {0.3f, 0.6f, 0.3f, 1.0f};
    ExpectFrameAsDrawnWhole("ground changed");
    EXPECT_EQ(counting.layerCopies, 0);
    // The ground has the lowest order, so nothing lies below the change and all four sprites are
    // drawn directly.
    EXPECT_EQ(counting.triangleCalls, 4);

    // A still frame comes between, so the last comparison also shows that a repeated frame leaves
    // nothing out of date for the next change.
    StepFrames(1);
    EXPECT_FALSE(renderer.lastFrameChanged());
    house->transform().SetPosition({2.5f, 0, 0});
    ExpectFrameAsDrawnWhole("house moved after a still frame");
}

} // namespace
