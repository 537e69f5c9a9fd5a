#pragma once

#include "platform/drawing/Sprite.h"
#include "platform/object/Ref.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

/// A sprite (or plain colour) over its rectangle: stretched, kept to its proportions, in nine
/// slices whose edges keep their size, or filled part way (across, up, or round like a clock).
class Image : public Graphic {
public:
    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    Image() = default;
    Image(const Image& other) = default;

    void Populate(GraphicMesh& mesh, const GraphicContext& context) const override;
    /// The rectangle's size becomes the sprite's in pixels.
    void SetNativeSize();

private:
    void PopulateSimple(DrawBatch& batch, const Rect& r) const;
    void PopulateSliced(DrawBatch& batch, const Rect& r) const;
    void PopulateFilled(DrawBatch& batch, const Rect& r) const;
};

} // namespace platform
