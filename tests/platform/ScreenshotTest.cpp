// Frames drawn by SDL's software renderer into an offscreen surface, read back pixel by pixel.
#include "DrawingTestSupport.h"
#include "platform/drawing/Font.h"
#include "platform/drawing/Material.h"
#include "platform/drawing/MeshFilter.h"
#include "platform/drawing/MeshRenderer.h"
#include "platform/drawing/Shader.h"
#include "platform/drawing/TextLabel.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "support/EngineFixture.h"

using namespace platform;
using testing_support::DrawingKit;
using testing_support::SameColor;

namespace {

const Color Red{1, 0, 0, 1};
const Color Blue{0, 0, 1, 1};
const Color Green{0, 1, 0, 1};

// 200 x 100 pixels; a camera of size 5 shows 20 x 10 units, so a unit is 10 pixels and the
// world's origin is the pixel (100, 50).
class ScreenshotTest : public testing_support::EngineFixture {
protected:
    // The engine is only handed a pointer to the renderer, which stays owned by the fixture.
    ScreenshotTest() : surface(200, 100), renderer(surface.backend()) {
        engine().SetDrawer(&renderer);
        camera = DrawingKit::AddCamera(*CreateObject("Camera"));
    }
    // The engine belongs to the base and outlives this class's members, so it must let go of the
    // renderer before that is destroyed.
    ~ScreenshotTest() override { engine().SetDrawer(nullptr); }

    // Each call advances the engine by one frame, so changes made to the scene beforehand are in
    // the picture.
    std::shared_ptr<Picture> Frame() {
        StepFrames(1);
        return surface.ReadPixels();
    }
    // The 10 x 10 texture shows as one unit, so with the standard camera a square is 10 pixels
    // wide around its position.
    SpriteRenderer* Square(const Color& color, glm::vec3 position, int order = 0) {
        return DrawingKit::AddSprite(*CreateObject("Square"), kit.SpriteOf(kit.SolidTexture(10, 10, color)),
                                     position, order);
    }
    // How many pixels of the row are of the colour.
    static int CountInRow(const Picture& picture, int y, const Color& color) {
        int count = 0;
        for (int x = 0; x < picture.width(); ++x) {
            count += SameColor(picture.GetPixel(x, y), color) ? 1 : 0;
        }
        return count;
    }

    // Declared before the renderer, which is built on its backend: members are made in this order
    // and destroyed in reverse.
    sdl::OffscreenSurface surface;
    WorldRenderer renderer;
    DrawingKit kit;
    Camera* camera = nullptr;
};

TEST_F(ScreenshotTest, SpriteAtItsPlaceAndColourOverTheBackground) {
    camera->backgroundColor = {0.0f, 0.0f, 0.2f, 1.0f};
    Square(Red, {2.0f, 1.0f, 0.0f});
    const auto picture = Frame();
    ASSERT_NE(picture, nullptr);
    // Position (2, 1) is pixel (120, 60), with y counted upwards, and the square covers about 115
    // to 124 by 55 to 64. The next two samples lie just inside opposite corners; x = 112 is just
    // outside.
    EXPECT_TRUE(SameColor(picture->GetPixel(120, 60), Red));
    EXPECT_TRUE(SameColor(picture->GetPixel(116, 56), Red));
    EXPECT_TRUE(SameColor(picture->GetPixel(123, 64), Red));
    EXPECT_TRUE(SameColor(picture->GetPixel(112, 60), camera->backgroundColor));
    EXPECT_TRUE(SameColor(picture->GetPixel(100, 50), camera->backgroundColor));
    EXPECT_EQ(CountInRow(*picture, 60, Red), 10);
}

TEST_F(ScreenshotTest, TintAndAlphaBlendOverWhatIsBehind) {
    // Half of the red over a background without red gives 0.5 * 1 + 0.5 * 0 = 0.5.
    Square(Red, {0.0f, 0.0f, 0.0f})->color = {1.0f, 1.0f, 1.0f, 0.5f};
    // The tint multiplies the texture, so white times green is pure green.
    Square(Color::white(), {5.0f, 0.0f, 0.0f})->color = Green;
    const auto picture = Frame();
    const Color half = picture->GetPixel(100, 50);
    EXPECT_NEAR(half.r, 0.5f, 0.02f);
    EXPECT_NEAR(half.g, 0.0f, 0.02f);
    EXPECT_TRUE(SameColor(picture->GetPixel(150, 50), Green));
}

TEST_F(ScreenshotTest, SortingDecidesWhichIsOnTop) {
    struct Case {
        const char* what;
        const char* redLayer;
        int redOrder;
        float redZ;
        const char* blueLayer;
        int blueOrder;
        float blueZ;
        Color expected;
    };
    // The cases set the sort keys against each other: the layer is compared first, then the order
    // within it, then the distance, where a smaller z is nearer. So Foreground with -5 beats
    // Default with 9, and a name that is not known still beats Background because it counts as
    // Default.
    const Case cases[] = {
        {"higher order on top", "Default", 1, 0.0f, "Default", 0, 0.0f, Red},
        {"higher order on top, other way", "Default", -1, 0.0f, "Default", 0, 0.0f, Blue},
        {"later layer beats a higher order", "Foreground", -5, 0.0f, "Default", 9, 0.0f, Red},
        {"unknown layer sorts as Default", "NoSuchLayer", 0, 0.0f, "Background", 9, 0.0f, Red},
        {"same order: the nearer on top", "Default", 0, 1.0f, "Default", 0, -1.0f, Blue},
        {"same order: the nearer on top, other way", "Default", 0, -1.0f, "Default", 0, 1.0f, Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* red = Square(Red, {0.0f, 0.0f, c.redZ}, c.redOrder);
        red->sortingLayerName = c.redLayer;
        // Moved by 3 pixels both ways, so the two squares overlap at pixel (101, 51), whose colour
        // tells which was drawn last.
        auto* blue = Square(Blue, {0.3f, 0.3f, c.blueZ}, c.blueOrder);
        blue->sortingLayerName = c.blueLayer;
        const auto picture = Frame();
        EXPECT_TRUE(SameColor(picture->GetPixel(101, 51), c.expected));
        Destroy(&red->sceneObject());
        Destroy(&blue->sceneObject());
        // Lets the destroyed squares go before the next case adds its own at the same place.
        StepFrames(1);
    }
}

// Frames reuse the last frame's order while it still holds; each change must still show.
TEST_F(ScreenshotTest, AnOrderChangedBetweenFramesShowsInTheNextFrame) {
    auto* red = Square(Red, {0.0f, 0.0f, 0.0f}, 1);
    auto* blue = Square(Blue, {0.3f, 0.3f, 0.0f}, 0);
    EXPECT_TRUE(SameColor(Frame()->GetPixel(101, 51), Red));
    // From here each step changes another sort key, first the order, then the depth, then the
    // layer, and each time the top square must change with it.
    red->sortingOrder = -1;
    EXPECT_TRUE(SameColor(Frame()->GetPixel(101, 51), Blue));
    // Equal orders leave the decision to the depth, where blue at z = 1 is now behind red at 0.
    red->sortingOrder = 0;
    blue->transform().SetPosition({0.3f, 0.3f, 1.0f});
    EXPECT_TRUE(SameColor(Frame()->GetPixel(101, 51), Red)) << "the farther is drawn first";
    blue->sortingLayerName = "Foreground";
    EXPECT_TRUE(SameColor(Frame()->GetPixel(101, 51), Blue));
}

TEST_F(ScreenshotTest, CameraSizeScalesWhatItShows) {
    Square(Red, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(CountInRow(*Frame(), 50, Red), 10);
    // Half the size shows half the world in the same pixels: 20 pixels a unit, so the square
    // doubles to 20.
    camera->orthographicSize = 2.5f;
    EXPECT_EQ(CountInRow(*Frame(), 50, Red), 20);
    camera->transform().SetPosition({-2.0f, 0.0f, -10.0f});
    const auto moved = Frame();
    // The camera went 2 units left, so the square appears 2 * 20 = 40 pixels further right,
    // covering about 130 to 149. The sample at 145 is inside it and pixel 100 no longer is.
    EXPECT_TRUE(SameColor(moved->GetPixel(100 + 40 + 5, 50), Red));
    EXPECT_FALSE(SameColor(moved->GetPixel(100, 50), Red));
}

TEST_F(ScreenshotTest, FlipMirrorsAroundThePivot) {
    auto* split = DrawingKit::AddSprite(*CreateObject("Split"),
                                        kit.SpriteOf(kit.SplitTexture(10, 10, Red, Green)), {0, 0, 0});
    auto picture = Frame();
    // The sprite covers about 95 to 104 with its pivot at 100, so these two samples sit on either
    // side of the pivot and must swap colours when flipped.
    EXPECT_TRUE(SameColor(picture->GetPixel(97, 50), Red));
    EXPECT_TRUE(SameColor(picture->GetPixel(102, 50), Green));
    split->flipX = true;
    picture = Frame();
    EXPECT_TRUE(SameColor(picture->GetPixel(97, 50), Green));
    EXPECT_TRUE(SameColor(picture->GetPixel(102, 50), Red));
}

TEST_F(ScreenshotTest, CamerasDrawByDepthIntoTheirViewports) {
    Square(Red, {0.0f, 0.0f, 0.0f});
    auto* overlay = DrawingKit::AddCamera(*CreateObject("Overlay"), 5.0f, Blue);
    // The higher depth makes this camera draw later, over what the first one drew in the right
    // half.
    overlay->depth = 1.0f;
    overlay->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    camera->depth = 0.0f;
    const auto picture = Frame();
    // Sampled left of x = 100, because the square's right half lies under the overlay.
    EXPECT_TRUE(SameColor(picture->GetPixel(97, 50), Red));
    // The overlay covers the right half with its own background and shows the square at its centre.
    EXPECT_TRUE(SameColor(picture->GetPixel(110, 20), Blue));
    // The overlay's viewport covers x 100 to 199, so the world's origin, at the centre of its
    // view, lands on pixel 150.
    EXPECT_TRUE(SameColor(picture->GetPixel(150, 50), Red));
    EXPECT_EQ(Camera::main(), camera);
}

TEST_F(ScreenshotTest, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    auto* red = Square(Red, {0.0f, 0.0f, 0.0f});
    red->SetEnabled(false);
    EXPECT_FALSE(SameColor(Frame()->GetPixel(100, 50), Red));
    red->SetEnabled(true);
    EXPECT_TRUE(SameColor(Frame()->GetPixel(100, 50), Red));
    // The renderer itself is still enabled here; the inactive object alone must hide it.
    red->sceneObject().SetActive(false);
    EXPECT_FALSE(SameColor(Frame()->GetPixel(100, 50), Red));
}

TEST_F(ScreenshotTest, MeshWithMaterialAndAShaderOfItsOwn) {
    Mesh mesh;
    // Two units wide, so 20 pixels in the row through its middle. No texture is set yet, and the
    // colour alone fills it.
    mesh.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    mesh.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.triangles = {0, 1, 2, 2, 3, 0};
    Material material;
    material.SetColor("_Color", Green);
    auto* object = CreateObject("Mesh");
    object->AddComponent<MeshFilter>()->sharedMesh = &mesh;
    object->AddComponent<MeshRenderer>()->sharedMaterial = &material;
    auto picture = Frame();
    EXPECT_EQ(CountInRow(*picture, 50, Green), 20);

    // The program gets the vertices in world units and may move them before they are drawn: a
    // shift of 5 units is 50 pixels, which takes the mesh from pixel 100 to 150.
    Shader::Register("Tests/Shift", ShaderProgram{[](const Material& m, std::vector<WorldVertex>& vertices) {
                         for (auto& vertex : vertices) {
                             vertex.position.x += m.GetFloat("_Shift");
                         }
                     }});
    material.shader = "Tests/Shift";
    material.SetFloat("_Shift", 5.0f);
    material.SetTexture("_MainTex", kit.SolidTexture(4, 4, Red));
    // The earlier green would multiply the red texture to black; white leaves it as it is.
    material.SetColor("_Color", Color::white());
    picture = Frame();
    EXPECT_TRUE(SameColor(picture->GetPixel(150, 50), Red));
    EXPECT_FALSE(SameColor(picture->GetPixel(100, 50), Red));
}

TEST_F(ScreenshotTest, TextLabelDrawsInTheGameFont) {
    // Checks that the expected font file was found, since the counts below would pass with another
    // font as well.
    EXPECT_NE(Font::file().string().find("Andika"), std::string::npos) << Font::file();
    auto* object = CreateObject("Label");
    auto* label = object->AddComponent<TextLabel>();
    label->text = "Boo!";
    label->fontSize = 40;
    // Matches the camera's 10 pixels a unit, so the text is drawn at about its font size in
    // pixels.
    label->pixelsPerUnit = 10.0f;
    label->color = Green;
    const glm::vec2 size = label->size();
    EXPECT_GT(size.x, size.y);
    const auto picture = Frame();
    int green = 0;
    // These 40 rows lie around y = 50, the pixel height of the label's origin.
    for (int y = 30; y < 70; ++y) {
        green += CountInRow(*picture, y, Green);
    }
    // A loose lower bound: blended pixels at the edges of the letters may not match the full
    // green, and the exact count depends on the letter shapes.
    EXPECT_GT(green, 100);
}

} // namespace
