/*
 * Turns a sprite into one textured quad: corners are set around the pivot in object space,
 * mirrored, carried to world space by the object's matrix and added to the batch. For a vector
 * texture the quad is first measured on screen through the camera, so that its pixels come at a
 * fitting size.
 */
#include "platform/drawing/SpriteRenderer.h"

#include "platform/TypeRegistrations.h"
#include "platform/drawing/CameraView.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>
#include <cmath>

namespace platform {

void SpriteRenderer::Emit(DrawBatch& batch, const CameraView& view) const {
    const Sprite* drawn = sprite.get();
    Texture* texture = drawn != nullptr ? drawn->texture() : nullptr;
    if (texture == nullptr) {
        return;
    }
    const glm::vec2 size = drawn->size();
    // The pivot becomes the local origin: a 2 by 1 unit sprite with pivot (0.5, 0) spans x from -1
    // to 1 and y from 0 to 1.
    const float left = -drawn->pivot.x * size.x;
    const float bottom = -drawn->pivot.y * size.y;
    const float flipU = flipX ? -1.0f : 1.0f;
    const float flipV = flipY ? -1.0f : 1.0f;
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    auto corner = [&](float x, float y, float u, float v) {
        // Negating after the pivot offset is what mirrors around the pivot; the texture
        // coordinates stay with their corners.
        const glm::vec4 local(x * flipU, y * flipV, 0.0f, 1.0f);
        return WorldVertex{glm::vec3(toWorld * local), color, {u, v}};
    };
    const WorldVertex a = corner(left, bottom, 0.0f, 1.0f);
    const WorldVertex b = corner(left + size.x, bottom, 1.0f, 1.0f);
    const WorldVertex c = corner(left + size.x, bottom + size.y, 1.0f, 0.0f);
    const WorldVertex d = corner(left, bottom + size.y, 0.0f, 0.0f);
    if (texture->isVector()) {
        const glm::vec3 sa = view.WorldToScreenPoint(a.position);
        const glm::vec3 sb = view.WorldToScreenPoint(b.position);
        const glm::vec3 sd = view.WorldToScreenPoint(d.position);
        // Edge lengths, not differences in x or y, so a rotated sprite still asks for its full
        // drawn size.
        const float across = glm::length(glm::vec2(sb - sa));
        const float up = glm::length(glm::vec2(sd - sa));
        batch.picture =
            texture->PictureFor(static_cast<int>(std::ceil(across)), static_cast<int>(std::ceil(up)));
    } else {
        batch.picture = texture->picture();
    }
    batch.AddQuad(a, b, c, d);
}

void RegisterSpriteRendererTypes() {
    RegisterClass<SpriteRenderer, Renderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

} // namespace platform
