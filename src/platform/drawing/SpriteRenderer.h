#pragma once

#include "platform/drawing/Renderer.h"
#include "platform/drawing/Sprite.h"
#include "platform/math/Color.h"
#include "platform/object/Ref.h"

namespace platform {

/// Draws a sprite at its object, tinted by a colour (alpha included), mirrored around the pivot
/// when flipped.
class SpriteRenderer : public Renderer {
public:
    Ref<Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;

    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& other) = default;

    void Emit(DrawBatch& batch, const CameraView& view) const override;
};

} // namespace platform
