/*
 * Builds the things drawing tests put on screen and compares what was shown with a fresh drawing
 * of the same world. The kit owns the textures and sprites it makes and hands out plain pointers,
 * so it has to outlive their use by a renderer. The window driver is chosen through an environment
 * variable, which has to be set before SDL starts its video.
 */
#include "DrawingTestSupport.h"

#include "platform/drawing/WorldRenderer.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;

namespace testing_support {

void ExpectSameAsDrawnWhole(const sdl::OffscreenSurface& shown, sdl::OffscreenSurface& reference,
                            const std::string& step) {
    // A new renderer has no earlier frame or layer to reuse, so it must draw everything.
    WorldRenderer whole(reference.backend());
    whole.Draw();
    const auto drawn = shown.ReadPixels();
    const auto expected = reference.ReadPixels();
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(drawn->pixels() == expected->pixels()) << step;
}

Texture* DrawingKit::SolidTexture(int width, int height, const Color& color) {
    return SplitTexture(width, height, color, color);
}

Texture* DrawingKit::SplitTexture(int width, int height, const Color& left, const Color& right) {
    auto picture = std::make_shared<Picture>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With an odd width the right half gets the extra column: a width of 5 gives 2 left
            // and 3 right.
            picture->SetPixel(x, y, x < width / 2 ? left : right);
        }
    }
    // The vector may move its entries as it grows, but the textures stay where they are on the
    // heap, so pointers given out earlier remain good.
    _textures.push_back(std::make_unique<Texture>(picture));
    return _textures.back().get();
}

Sprite* DrawingKit::SpriteOf(Texture* texture, float pixelsPerUnit) {
    _sprites.push_back(Sprite::Create(texture, {0.5f, 0.5f}, pixelsPerUnit));
    return _sprites.back().get();
}

Camera* DrawingKit::AddCamera(SceneObject& object, float orthographicSize, const Color& background) {
    object.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object.AddComponent<Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = background;
    return camera;
}

SpriteRenderer* DrawingKit::AddSprite(SceneObject& object, Sprite* sprite, glm::vec3 position, int order) {
    object.transform().SetPosition(position);
    auto* renderer = object.AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = order;
    return renderer;
}

void UseWindowWithoutDisplay() {
#if defined(__SANITIZE_ADDRESS__)
    setenv("SDL_VIDEODRIVER", "dummy", 1);
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    // The feature test sits in an #if of its own because a compiler without __has_feature could
    // not parse it in the line above.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
#else
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
#endif
#else
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
#endif
}

// Alpha counts like the other channels, and a difference equal to the tolerance still passes.
bool SameColor(const Color& a, const Color& b, float tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

} // namespace testing_support
