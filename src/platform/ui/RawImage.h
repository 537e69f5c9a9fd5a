#pragma once

#include "platform/drawing/Texture.h"
#include "platform/object/Ref.h"
#include "platform/ui/Graphic.h"

namespace platform {

/// A texture over its rectangle, showing the part uvRect names (fractions, from the lower left):
/// where pictures made at run time, such as a video's frames, are shown.
class RawImage : public Graphic {
public:
    Ref<Texture> texture;
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    RawImage() = default;
    RawImage(const RawImage& other) = default;

    void Populate(GraphicMesh& mesh, const GraphicContext& context) const override;
};

} // namespace platform
