// What the interface sends to the drawing backend: after the world, in order, batched, clipped.
#include "InterfaceScene.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"

namespace {

using namespace platform;
using namespace interface_testing;

class CanvasDrawingTest : public InterfaceScene {
protected:
    // Each call makes a picture of its own, so boxes with sprites from two calls cannot share a
    // draw call. The fixture owns the texture and the sprite, and the returned pointer is good
    // until the test ends.
    Sprite* SpriteOf(const Color& color) {
        auto picture = std::make_shared<Picture>(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                picture->SetPixel(x, y, color);
            }
        }
        textures.push_back(std::make_unique<Texture>(picture));
        sprites.push_back(Sprite::Create(textures.back().get()));
        return sprites.back().get();
    }
    // Returns pointers to the calls the backend recorded for the frame just stepped, so read them
    // before asking for another frame.
    std::vector<const headless::RecordingRenderBackend::Call*> Frame() {
        StepFrames(1);
        return backend.drawCalls();
    }
    // The lower corner of the box around the call's vertices. Boxes batched into one call are
    // measured together, and a call without vertices gives the start value 1e9.
    static glm::vec2 Low(const headless::RecordingRenderBackend::Call& call) {
        glm::vec2 low(1e9f);
        for (const auto& v : call.vertices) {
            low = glm::min(low, v.position);
        }
        return low;
    }
    static glm::vec2 High(const headless::RecordingRenderBackend::Call& call) {
        glm::vec2 high(-1e9f);
        for (const auto& v : call.vertices) {
            high = glm::max(high, v.position);
        }
        return high;
    }

    std::vector<std::unique_ptr<Texture>> textures;
    // Declared after the textures and so destroyed before them, as the sprites are created from
    // raw texture pointers.
    std::vector<std::unique_ptr<Sprite>> sprites;
};

// The front canvas is made first but has the higher sorting order, so creation order would fail
// here. The three red boxes need 3 * 6 = 18 indices in one call; the blue one has another picture
// and starts a new call.
TEST_F(CanvasDrawingTest, CanvasesDrawAfterTheWorldBySortingOrderAndRunsOfOnePictureGoTogether) {
    SceneObject* eye = CreateObject("Camera");
    eye->AddComponent<Camera>();
    Sprite* red = SpriteOf({1, 0, 0, 1});
    Sprite* blue = SpriteOf({0, 0, 1, 1});
    Canvas* front = AddCanvas("Front", 2);
    Canvas* back = AddCanvas("Back", 1);
    for (int i = 0; i < 3; ++i) {
        Box(front->sceneObject(), "Red", {i * 10.0f, 0}, {10, 10})->sprite = red;
    }
    Box(front->sceneObject(), "Blue", {0, 50}, {10, 10})->sprite = blue;
    Box(back->sceneObject(), "Plain", {0, 0}, {10, 10});

    const auto calls = Frame();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0]->pictureId, 0u) << "the back canvas's plain box first";
    EXPECT_EQ(calls[1]->pictureId, red->texture()->picture()->id());
    EXPECT_EQ(calls[1]->indices.size(), 18u) << "three boxes over one picture in one call";
    EXPECT_EQ(calls[2]->pictureId, blue->texture()->picture()->id());
    // The world's camera cleared before any of it.
    EXPECT_EQ(backend.calls().front().kind, headless::RecordingRenderBackend::Call::Kind::Viewport);
}

// The content is 200 wide around x = 50 and spans -50 to 150, while the viewport ends at 50. Both
// boxes land in one call, so the highest x would be 150 if the mask did not cut it.
TEST_F(CanvasDrawingTest, MasksClipAndGroupsFade) {
    Canvas* canvas = AddCanvas("Canvas");
    Image* viewport = Box(canvas->sceneObject(), "Viewport", {0, 0}, {100, 100}, {0, 0, 0, 1});
    viewport->sceneObject().AddComponent<RectMask2D>();
    Image* content = Box(viewport->sceneObject(), "Content", {50, 0}, {200, 40}, {1, 1, 1, 1});
    auto* group = content->sceneObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;

    const auto calls = Frame();
    ASSERT_EQ(calls.size(), 1u) << "plain colour boxes share one call";
    // The content's own corners would reach x 150 + 400; the mask ends it at the viewport's edge.
    const auto& call = *calls[0];
    EXPECT_NEAR(High(call).x, Screen({50, 0}).x, 1e-3f);
    EXPECT_NEAR(Low(call).x, Screen({-50, 0}).x, 1e-3f);
    // The call also holds the viewport's opaque vertices, so a single vertex at half alpha is
    // enough to show the fade.
    bool faded = false;
    for (const auto& v : call.vertices) {
        faded = faded || std::abs(v.color.a - 0.5f) < 1e-6f;
    }
    EXPECT_TRUE(faded);

    // At alpha 0 the content adds no geometry at all, which leaves the 6 indices of the viewport's
    // quad.
    group->alpha = 0.0f;
    const auto hidden = Frame();
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0]->indices.size(), 6u) << "only the viewport is drawn";
}

TEST_F(CanvasDrawingTest, SlicedImagesKeepTheirEdgesAndFilledOnesShowAPart) {
    Canvas* canvas = AddCanvas("Canvas");
    Sprite* sprite = SpriteOf({1, 1, 1, 1});
    // A border of 1 on each side splits the 4 by 4 picture into 3 by 3 patches, hence nine quads
    // of 6 indices below.
    sprite->border = {1, 1, 1, 1};
    sprite->pixelsPerUnit = 100.0f;
    Image* panel = Box(canvas->sceneObject(), "Panel", {0, 0}, {300, 100});
    panel->sprite = sprite;
    panel->type = ImageType::Sliced;
    auto calls = Frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->indices.size(), 9u * 6u);

    panel->type = ImageType::Filled;
    panel->fillMethod = FillMethod::Horizontal;
    // A quarter of the panel's 300 units is the 75 expected below.
    panel->fillAmount = 0.25f;
    calls = Frame();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(High(*calls[0]).x - Low(*calls[0]).x, 75.0f, 1e-3f);

    panel->fillMethod = FillMethod::Radial360;
    panel->fillAmount = 0.5f;
    calls = Frame();
    ASSERT_EQ(calls.size(), 1u);
    // Half a clock from the bottom, clockwise: the left half.
    EXPECT_NEAR(High(*calls[0]).x, Screen({0, 0}).x, 1e-3f);
    EXPECT_NEAR(Low(*calls[0]).x, Screen({-150, 0}).x, 1e-3f);
}

} // namespace
