/*
 * Covers pictures from encoded bytes to draw calls. The first tests encode, decode, save and load
 * pictures, feed in bad input and draw an SVG at several sizes. The RecordingTest cases then
 * render sprites through a WorldRenderer into a backend that records its calls, so that order,
 * batching and visibility can be checked without a graphics device. StepFrames drives the drawing,
 * and the recorded calls are read after it.
 */
#include "DrawingTestSupport.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/headless/RecordingRenderBackend.h"
#include "platform/files/WholeFile.h"
#include "support/EngineFixture.h"

using namespace platform;
using testing_support::DrawingKit;
using testing_support::SameColor;

namespace {

using PictureTest = testing_support::EngineFixture;

// The left half is red and the right half blue, so one sample from each side shows whether the
// drawing fills the whole picture at any scale.
const char* const MoonSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
<rect width="20" height="20" fill="#ff0000"/><rect x="20" width="20" height="20" fill="#0000ff"/></svg>)";

TEST_F(PictureTest, PngAndJpegRoundTrips) {
    Picture picture(4, 2);
    picture.SetPixel(0, 0, {1, 0, 0, 1});
    picture.SetPixel(3, 1, {0, 0, 1, 0.5f});
    const auto png = picture.EncodePng();
    ASSERT_TRUE(png);
    const auto decoded = Picture::Decode(*png, "round trip");
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 4);
    // PNG loses nothing, so all pixels must match, the half-transparent one included. Both sides
    // are stored pixels, which keeps the rounding of 0.5f out of the comparison.
    EXPECT_EQ(decoded->pixels(), picture.pixels());

    Picture solid(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            solid.SetPixel(x, y, {0.2f, 0.6f, 0.4f, 1.0f});
        }
    }
    const auto jpeg = solid.EncodeJpeg(95);
    ASSERT_TRUE(jpeg);
    const auto fromJpeg = Picture::Decode(*jpeg, "jpeg");
    ASSERT_NE(fromJpeg, nullptr);
    // JPEG is lossy, so a picture of one flat colour is used and its middle is compared with a
    // tolerance of 0.03.
    EXPECT_TRUE(SameColor(fromJpeg->GetPixel(8, 8), {0.2f, 0.6f, 0.4f, 1.0f}, 0.03f));

    const auto file = dataFolder() / "shot.png";
    ASSERT_TRUE(picture.Save(file));
    const auto loaded = Picture::Load(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->pixels(), picture.pixels());
}

// Three failures at different stages: bytes that are no picture, a file that does not exist, and a
// path that climbs out of its folder. Each gives null and a log line, so callers have to check for
// null.
TEST_F(PictureTest, BadBytesAreLoggedNotFatal) {
    EXPECT_EQ(Picture::Decode("not a picture at all", "junk.png"), nullptr);
    EXPECT_TRUE(log().Contains("Cannot decode the picture junk.png"));
    EXPECT_EQ(Texture::LoadFile(dataFolder() / "missing.png"), nullptr);
    EXPECT_TRUE(log().Contains("Cannot read the picture"));
    EXPECT_EQ(Texture::Load("../secrets/picture.png"), nullptr);
    EXPECT_TRUE(log().Contains("Refused the picture path ../secrets/picture.png"));
}

TEST_F(PictureTest, SvgIsRasterisedAtTheSizeItIsDrawn) {
    const auto path = dataFolder() / "moon.svg";
    ASSERT_TRUE(WriteFileWhole(path, MoonSvg));
    Texture* texture = Texture::LoadFile(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->isVector());
    EXPECT_EQ(texture->width(), 40);
    EXPECT_EQ(texture->height(), 20);
    // A second load of the same path gives the same texture object, not an equal copy.
    EXPECT_EQ(Texture::LoadFile(path), texture);
    const auto large = texture->PictureFor(300, 150);
    ASSERT_NE(large, nullptr);
    // The size asked for is rounded up to a step, 300 to 320 here and 20 to 32 below, so nearby
    // sizes can share one picture. The second request, 310 by 140, gets this same one.
    EXPECT_EQ(large->width(), 320);
    EXPECT_EQ(large->height(), 160);
    // At 320 wide the colours meet at x = 160, so x = 10 is well inside the red and x = 310 well
    // inside the blue.
    EXPECT_TRUE(SameColor(large->GetPixel(10, 80), {1, 0, 0, 1}));
    EXPECT_TRUE(SameColor(large->GetPixel(310, 80), {0, 0, 1, 1}));
    EXPECT_EQ(texture->PictureFor(310, 140), large);
    EXPECT_EQ(texture->PictureFor(20, 10)->width(), 32);
    // A zoom through many sizes keeps only the latest few.
    for (int width = 352; width <= 352 + 64 * 9; width += 64) {
        texture->PictureFor(width, width / 2);
    }
    EXPECT_NE(texture->PictureFor(310, 140), large);
    // The newest size is still kept, and 920 rounds up to the same step as 928, so both requests
    // get one picture.
    EXPECT_EQ(texture->PictureFor(928, 464), texture->PictureFor(920, 460));
}

class RecordingTest : public testing_support::EngineFixture {
protected:
    // The target is 200 by 100 pixels and the camera's size is 5 units from the middle to the top,
    // so one unit is 100 / 10 = 10 pixels and x = 0 falls on pixel 100.
    RecordingTest() : backend({200, 100}), renderer(backend) {
        engine().SetDrawer(&renderer);
        DrawingKit::AddCamera(*CreateObject("Camera"), 5.0f, {0.1f, 0.2f, 0.3f, 1.0f});
    }
    // The engine belongs to the base class and outlives the members here, so it must let go of the
    // renderer before that is destroyed.
    ~RecordingTest() override { engine().SetDrawer(nullptr); }

    // Declared before the renderer, which is built on it, and for the same reason destroyed after
    // it.
    headless::RecordingRenderBackend backend;
    WorldRenderer renderer;
    DrawingKit kit;
};

TEST_F(RecordingTest, ClearsThenDrawsInSortedOrderBatchingOnePicture) {
    Sprite* shared = kit.SpriteOf(kit.SolidTexture(10, 10, {1, 0, 0, 1}));
    Sprite* other = kit.SpriteOf(kit.SolidTexture(10, 10, {0, 1, 0, 1}));
    DrawingKit::AddSprite(*CreateObject("a"), shared, {0, 0, 0}, 0);
    DrawingKit::AddSprite(*CreateObject("b"), shared, {1, 0, 0}, 1);
    DrawingKit::AddSprite(*CreateObject("c"), other, {2, 0, 0}, 2);
    // Created last but with the lowest order, so it shows that sorting goes by order and not by
    // creation.
    DrawingKit::AddSprite(*CreateObject("d"), shared, {3, 0, 0}, -1);
    StepFrames(1);
    ASSERT_GE(backend.calls().size(), 2u);
    EXPECT_EQ(backend.calls()[0].kind, headless::RecordingRenderBackend::Call::Kind::Viewport);
    EXPECT_EQ(backend.calls()[1].kind, headless::RecordingRenderBackend::Call::Kind::Clear);
    EXPECT_EQ(backend.calls()[1].color, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    const auto draws = backend.drawCalls();
    // d (order -1), a and b follow one another over one picture and go as one call; then c.
    ASSERT_EQ(draws.size(), 2u);
    // Three sprites of four corners and two triangles each: 3 * 4 = 12 vertices and 3 * 6 = 18
    // indices.
    EXPECT_EQ(draws[0]->vertices.size(), 12u);
    EXPECT_EQ(draws[0]->indices.size(), 18u);
    // The first sprite in the batch is d at x = 3: the middle 100, plus 30 pixels, less half its
    // width of 10, gives 125. Vertex 4 begins the next sprite, a at x = 0, at 95.
    EXPECT_NEAR(draws[0]->vertices[0].position.x, 100.0f + 30.0f - 5.0f, 1e-3f);
    EXPECT_NEAR(draws[0]->vertices[4].position.x, 100.0f - 5.0f, 1e-3f);
    EXPECT_EQ(draws[0]->pictureId, shared->texture()->picture()->id());
    EXPECT_EQ(draws[1]->pictureId, other->texture()->picture()->id());
}

// The first two sprites fall outside the camera's depth range, one on either side, so the single
// draw call is that of the layered one.
TEST_F(RecordingTest, NearAndFarPlanesAndCullingMask) {
    Sprite* sprite = kit.SpriteOf(kit.SolidTexture(10, 10, {1, 0, 0, 1}));
    DrawingKit::AddSprite(*CreateObject("behind"), sprite, {0, 0, -10.1f});
    DrawingKit::AddSprite(*CreateObject("far"), sprite, {0, 0, 2000.0f});
    auto* layered = DrawingKit::AddSprite(*CreateObject("layered"), sprite, {0, 0, 0});
    layered->sceneObject().SetLayer(3);
    StepFrames(1);
    ASSERT_EQ(backend.drawCalls().size(), 1u);
    // Clears bit 3, the layer of the one visible sprite, and keeps the others. The check after the
    // next frame also relies on the backend dropping the calls of the frame before.
    Camera::main()->cullingMask = ~(1 << 3);
    StepFrames(1);
    EXPECT_TRUE(backend.drawCalls().empty());
}

} // namespace
