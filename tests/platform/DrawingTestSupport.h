#pragma once

#include "platform/drawing/Camera.h"
#include "platform/drawing/Picture.h"
#include "platform/drawing/Sprite.h"
#include "platform/drawing/SpriteRenderer.h"
#include "platform/drawing/Texture.h"
#include "platform/drawing/sdl/OffscreenSurface.h"
#include "platform/object/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// Pictures, sprites and cameras made in code for drawing tests; keeps what it made alive.
class DrawingKit {
public:
    /// A picture of one colour.
    platform::Texture* SolidTexture(int width, int height, const platform::Color& color);
    /// A picture whose left half is one colour and right half another.
    platform::Texture* SplitTexture(int width, int height, const platform::Color& left,
                                    const platform::Color& right);
    platform::Sprite* SpriteOf(platform::Texture* texture, float pixelsPerUnit = 10.0f);

    static platform::Camera* AddCamera(platform::SceneObject& object, float orthographicSize = 5.0f,
                                       const platform::Color& background = platform::Color::black());
    static platform::SpriteRenderer* AddSprite(platform::SceneObject& object, platform::Sprite* sprite,
                                               glm::vec3 position, int order = 0);

private:
    std::vector<std::unique_ptr<platform::Texture>> _textures;
    std::vector<std::unique_ptr<platform::Sprite>> _sprites;
};

/// A window without a display: SDL's "offscreen" video driver, drawing through GL; under the
/// address sanitizer the "dummy" one with SDL's software renderer, as the GL driver leaks when
/// unloaded.
void UseWindowWithoutDisplay();

/// The frame `shown` holds, beside the same world drawn whole into `reference` by a renderer that
/// never saw it before; a difference fails, naming the step.
void ExpectSameAsDrawnWhole(const platform::sdl::OffscreenSurface& shown,
                            platform::sdl::OffscreenSurface& reference, const std::string& step);

/// Channels compared to within a step of 2/255.
bool SameColor(const platform::Color& a, const platform::Color& b, float tolerance = 2.0f / 255.0f);

} // namespace testing_support
