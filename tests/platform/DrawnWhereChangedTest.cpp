// A frame whose changes cover a small part of the screen is drawn only around them: what shows
// must be, pixel for pixel, the frame drawn whole.
#include "DrawingTestSupport.h"
#include "platform/drawing/ChangedRegions.h"
#include "platform/drawing/Material.h"
#include "platform/drawing/Mesh.h"
#include "platform/drawing/MeshFilter.h"
#include "platform/drawing/MeshRenderer.h"
#include "platform/drawing/WorldRenderer.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <functional>

using namespace platform;
using testing_support::DrawingKit;

namespace {

// A small frame keeps the pixel-for-pixel comparison, made after each step, short.
constexpr int Width = 320;
constexpr int Height = 180;

// Builds one small world that each test then changes, with the engine drawing through `renderer`
// into `surface`. The same world can be drawn whole into `reference` at any step, so a region
// missed or blended twice shows up as a difference.
class DrawnWhereChangedTest : public testing_support::EngineFixture {
protected:
    DrawnWhereChangedTest() : surface(Width, Height), renderer(surface.backend()), reference(Width, Height) {
        engine().SetDrawer(&renderer);
        camera = DrawingKit::AddCamera(*CreateObject("Camera"), 5.0f, {0.1f, 0.1f, 0.3f, 1.0f});
        // At 3 pixels per unit the 64 x 24 picture spans about 21 x 8 units, by far the largest
        // thing here, which is why tinting it later counts as a change of much of the screen.
        ground = Sprite("Ground", Pattern(64, 24, {0.2f, 0.5f, 0.3f, 1}), 3.0f, {0, -3, 0}, 0);
        house = Sprite("House", Pattern(20, 20, {0.8f, 0.5f, 0.2f, 1}), 7.0f, {3, 0, 0}, 1);
        walker = Sprite("Walker", Pattern(12, 16, {1, 1, 1, 1}), 9.0f, {-6, -1, 0}, 2);
        // Half-transparent sprites let what lies under them through, so a region redrawn without
        // first restoring what is beneath would come out in the wrong shade.
        walker->color = {1, 1, 1, 0.7f};
        ghost = Sprite("Ghost", Pattern(16, 16, {0.7f, 0.7f, 1, 1}), 6.0f, {-2, 1, 0}, 3);
        ghost->color = {1, 1, 1, 0.5f};
        web = Sprite("Web", Pattern(16, 16, {0.9f, 0.9f, 0.9f, 1}), 11.0f, {-7, 3, 0}, 10);

        SceneObject* canvasObject = CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        badge = Box(*canvasObject, "Badge", {120, 60}, {24, 24}, Pattern(8, 8, {1, 0.85f, 0.4f, 1}));
        Box(*canvasObject, "Frame", {-130, 70}, {40, 20}, nullptr);
    }
    // The renderer is a member of this class and dies before the base fixture does, so the engine
    // must let go of its pointer first.
    ~DrawnWhereChangedTest() override { engine().SetDrawer(nullptr); }

    /// A picture with a different colour in every pixel, so a texel read one off shows.
    Texture* Pattern(int width, int height, const Color& base) {
        auto picture = std::make_shared<Picture>(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Red grows by column and green by row, so neighbours differ. In a white 12 x 16
                // pattern, pixel (3, 4) gets red 4/12, green 5/16 and blue 3/5, and as 3 + 4
                // divides by 7 its alpha is 0.5.
                picture->SetPixel(x, y,
                                  {base.r * static_cast<float>(x + 1) / static_cast<float>(width),
                                   base.g * static_cast<float>(y + 1) / static_cast<float>(height),
                                   base.b * static_cast<float>((x + y) % 5 + 1) / 5.0f,
                                   (x + y) % 7 == 0 ? 0.5f : 1});
            }
        }
        // The fixture owns the texture. The pointer handed out stays good when the vector grows,
        // as only the owning pointers move.
        textures.push_back(std::make_unique<Texture>(picture));
        return textures.back().get();
    }
    SpriteRenderer* Sprite(const char* name, Texture* texture, float pixelsPerUnit, glm::vec3 at, int order) {
        return DrawingKit::AddSprite(*CreateObject(name), kit.SpriteOf(texture, pixelsPerUnit), at, order);
    }
    // A null texture leaves the image without a sprite.
    Image* Box(SceneObject& parent, const char* name, glm::vec2 at, glm::vec2 size, Texture* texture) {
        SceneObject* object = CreateObject(name);
        object->SetParentObject(&parent);
        auto* rect = object->AddComponent<RectTransform>();
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        Image* image = object->AddComponent<Image>();
        if (texture != nullptr) {
            image->sprite = kit.SpriteOf(texture);
        }
        return image;
    }

    // The frame shown, beside the same world drawn whole by a renderer that never saw it before.
    void ExpectFrameAsDrawnWhole(const std::string& step) {
        // Exactly one frame is stepped, so each change is compared before another is laid over it,
        // and the renderer's last regions still describe that frame when the caller asks for them.
        StepFrames(1);
        testing_support::ExpectSameAsDrawnWhole(surface, reference, step);
    }

    // Members are made in the order they are declared: `renderer` takes the backend of `surface`,
    // so `surface` must stay above it.
    sdl::OffscreenSurface surface;
    WorldRenderer renderer;
    sdl::OffscreenSurface reference;
    DrawingKit kit;
    std::vector<std::unique_ptr<Texture>> textures;
    Camera* camera = nullptr;
    SpriteRenderer* ground = nullptr;
    SpriteRenderer* house = nullptr;
    SpriteRenderer* walker = nullptr;
    SpriteRenderer* ghost = nullptr;
    SpriteRenderer* web = nullptr;
    Image* badge = nullptr;
};

TEST_F(DrawnWhereChangedTest, SmallChangesAreDrawnInTheirRegionsAndShowAsAFrameDrawnWhole) {
    // Compared like the others but left out of `partial`, as there is no earlier frame for it to
    // differ from.
    ExpectFrameAsDrawnWhole("first frame");
    int partial = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        const float t = static_cast<float>(frame);
        // The walker leaves the screen on the right, passing in front of the ghost from the frame it
        // meets it; the web sways; the ghost turns, and hides for a while; the badge bobs.
        if (frame == 14) {
            // Orders 2 and 3 change places, so the walker is now blended over the ghost. The
            // overlap has to be drawn again in the new order.
            std::swap(walker->sortingOrder, ghost->sortingOrder);
        }
        // Places are worked out from the frame number, not added up: the walker goes from -5.7 in
        // frame 1 to 12 in frame 60.
        walker->transform().SetPosition({-6.0f + 0.3f * t, -1.0f, 0.0f});
        web->transform().SetLocalScale({1.0f + 0.05f * std::sin(t * 0.7f), 1.0f, 1.0f});
        web->transform().SetRotation(glm::angleAxis(0.1f * std::sin(t * 0.5f), glm::vec3(0, 0, 1)));
        ghost->transform().SetRotation(glm::angleAxis(0.13f * t, glm::vec3(0, 0, 1)));
        // Hidden in frames 20 to 30. In frame 20 the place it left must be drawn again without it,
        // and in frame 31 the place it returns to.
        ghost->SetEnabled(frame < 20 || frame > 30);
        badge->rectTransform().anchoredPosition = {120.0f, 60.0f + 3.3f * std::sin(t)};
        ExpectFrameAsDrawnWhole("frame " + std::to_string(frame));
        // A frame drawn whole leaves the list of regions empty, so only frames limited to regions
        // are counted.
        partial += renderer.lastRegions().empty() ? 0 : 1;
    }
    // At least 51 of the 60 frames must have been limited to regions; without this the comparison
    // would also pass for a renderer that draws everything each time.
    EXPECT_GT(partial, 50) << "most frames are drawn only where they changed";
    EXPECT_LE(renderer.lastRegions().size(), ChangedRegions::MostRegions);

    // A frame that changes much of the screen, or one seen from elsewhere, is drawn whole.
    const std::vector<std::pair<const char*, std::function<void()>>> wholeFrames = {
        {"ground tinted",
         [&] {
             ground->color = {0.9f, 0.9f, 0.9f, 1};
         }},
        {"camera moved",
         [&] {
             // A hundredth of a unit is enough: where each sprite falls on the screen depends on
             // the camera, so no small region bounds the change.
             camera->transform().SetPosition({0.01f, 0, -10});
         }},
        {"background",
         [&] {
             camera->backgroundColor = {0.3f, 0.1f, 0.1f, 1};
         }},
    };
    // Changes add up, each staying in force for the next. Both questions are needed: that
    // something was drawn, and that it was not limited to regions.
    for (const auto& [name, change] : wholeFrames) {
        change();
        ExpectFrameAsDrawnWhole(name);
        EXPECT_TRUE(renderer.lastFrameChanged()) << name;
        EXPECT_TRUE(renderer.lastRegions().empty()) << name;
    }
    // Back to small changes: the layer made by the frame drawn whole serves them.
    for (int frame = 1; frame <= 3; ++frame) {
        web->transform().SetLocalScale({1.0f + 0.04f * static_cast<float>(frame), 1.0f, 1.0f});
        ExpectFrameAsDrawnWhole("web after whole frames " + std::to_string(frame));
        EXPECT_FALSE(renderer.lastRegions().empty());
    }
}

TEST_F(DrawnWhereChangedTest, ASwayingMeshShowsAsDrawnWholeInEachPoseAgain) {
    // A web of many small cells whose rows sway through four poses, over and over, semi-transparent,
    // with the walker passing in front of it and then behind it.
    Mesh mesh;
    const int cells = 10;
    // Refills the same mesh in place. The filter's pointer stays the same throughout, so a new
    // pose can be noticed only by what the mesh holds.
    const auto sway = [&](int pose) {
        mesh.vertices.clear();
        mesh.uv.clear();
        mesh.triangles.clear();
        for (int r = 0; r <= cells; ++r) {
            for (int c = 0; c <= cells; ++c) {
                const float u = static_cast<float>(c) / cells;
                const float v = static_cast<float>(r) / cells;
                // The shift grows with height, so the bottom row stays put while the top row moves
                // by about 0, 0.3, -0.02 and -0.3 units in poses 0 to 3.
                mesh.vertices.emplace_back(u * 3.0f + 0.3f * v * std::sin(1.6f * static_cast<float>(pose)),
                                           v * 3.0f, 0.0f);
                mesh.uv.emplace_back(u, v);
                if (r > 0 && c > 0) {
                    // Each vertex past the first row and column closes the cell below and to its
                    // left, using only vertices already placed. With 11 to a row, r = 1 and c = 1
                    // give k = 12 and the triangles 0, 11, 12 and 12, 1, 0.
                    const int k = r * (cells + 1) + c;
                    mesh.triangles.insert(mesh.triangles.end(),
                                          {k - cells - 2, k - 1, k, k, k - cells - 1, k - cells - 2});
                }
            }
        }
    };
    Material material;
    material.SetTexture("_MainTex", Pattern(24, 24, {0.9f, 0.9f, 1.0f, 1}));
    material.SetColor("_Color", {1, 1, 1, 0.8f});
    SceneObject* object = CreateObject("Swaying web");
    object->transform().SetPosition({-4.5f, 0.5f, 0.0f});
    // Mesh and material are locals that the components merely point at, so they must outlive the
    // frames stepped below.
    object->AddComponent<MeshFilter>()->sharedMesh = &mesh;
    auto* webRenderer = object->AddComponent<MeshRenderer>();
    webRenderer->sharedMaterial = &material;
    webRenderer->sortingOrder = 5;
    int partial = 0;
    for (int frame = 0; frame < 16; ++frame) {
        sway(frame % 4);
        walker->transform().SetPosition({-6.0f + 0.25f * static_cast<float>(frame), 1.5f, 0.0f});
        // The mesh has order 5, so the walker is in front of it with 6 for eight frames and behind
        // it with 4 for the other eight.
        walker->sortingOrder = frame < 8 ? 6 : 4;
        const std::string step = "pose " + std::to_string(frame % 4) + " in frame " + std::to_string(frame);
        ExpectFrameAsDrawnWhole(step);
        partial += renderer.lastRegions().empty() ? 0 : 1;
        // A pose seen before is copied from what it made then: as one never seen makes it.
        sdl::OffscreenSurface fresh(Width, Height);
        // `reference` is drawn into again and again, so its backend has met the earlier poses too;
        // a surface made for this frame has not.
        testing_support::ExpectSameAsDrawnWhole(surface, fresh, step + ", against a fresh surface");
    }
    EXPECT_GT(partial, 12) << "the web is drawn only around itself";
}

TEST_F(DrawnWhereChangedTest, AChangeOffTheScreenDrawsNothing) {
    // Leaving the screen is itself a visible change, so two frames are stepped to get it over with
    // before the move from 40 to 41, which lies wholly outside.
    walker->transform().SetPosition({40, 0, 0});
    StepFrames(2);
    walker->transform().SetPosition({41, 0, 0});
    ExpectFrameAsDrawnWhole("moved off the screen");
    EXPECT_FALSE(renderer.lastFrameChanged());
}

TEST(ChangedRegionsTest, BoundsBecomeAFewWholePixelRectanglesOnTheScreen) {
    const glm::ivec2 screen{100, 50};
    struct Case {
        const char* name;
        std::vector<Rect> bounds;
        std::vector<Rect> regions;
    };
    // In the first case 10.5 to 15.5 widens to 10 to 16, then by one pixel each way to 9 to 17,
    // hence a start of 9 and a size of 8. Clipping comes after growing: -20 to 10 becomes -21 to
    // 11, then 0 to 11.
    const std::vector<Case> cases = {
        {"grown to whole pixels and one more", {{10.5f, 10.2f, 5.0f, 5.0f}}, {{9, 9, 8, 8}}},
        {"clipped to the screen", {{-20, 40, 30, 30}}, {{0, 39, 11, 11}}},
        {"off the screen", {{200, 10, 5, 5}, {10, -30, 5, 5}}, {}},
        {"overlapping ones merged", {{10, 10, 10, 10}, {15, 15, 10, 10}}, {{9, 9, 17, 17}}},
        {"far ones kept apart", {{0, 0, 4, 4}, {90, 40, 4, 4}}, {{0, 0, 5, 5}, {89, 39, 6, 6}}},
    };
    for (const Case& c : cases) {
        // Comparing vectors checks the order of the regions as well as their values.
        EXPECT_EQ(ChangedRegions::Cover(c.bounds, screen), c.regions) << c.name;
    }
    std::vector<Rect> scattered;
    for (int i = 0; i < 10; ++i) {
        // The squares are at least 240 pixels apart and none overlap, so it is the limit on the
        // number of regions that forces them together.
        scattered.push_back({static_cast<float>(i * 290), static_cast<float>((i % 3) * 290), 50, 50});
    }
    const auto regions = ChangedRegions::Cover(scattered, {3000, 1000});
    EXPECT_EQ(regions.size(), ChangedRegions::MostRegions);
    for (const Rect& bound : scattered) {
        EXPECT_TRUE(std::any_of(regions.begin(), regions.end(), [&](const Rect& region) {
            // Both corners must lie in the same region; as regions are rectangles, the whole bound
            // then does too.
            return region.Contains(bound.min()) && region.Contains(bound.max());
        })) << "every bound stays covered";
    }
}

} // namespace
