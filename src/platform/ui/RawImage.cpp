/*
 * Draws one tinted quad over the element's rectangle, cut from the texture by uvRect. With no
 * texture set the quad is still added, under a null picture.
 */
#include "platform/ui/RawImage.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

void RawImage::Populate(GraphicMesh& mesh, const GraphicContext& context) const {
    const Texture* drawn = texture.get();
    const Rect r = rectTransform().rect();
    std::shared_ptr<Picture> picture;
    if (drawn != nullptr) {
        // A vector texture is asked for a picture at the pixel size it will cover, rounded up and
        // at least 1: a width of 33.2 at 2 pixels per unit asks for 67.
        picture = drawn->isVector()
                      ? drawn->PictureFor(
                            std::max(1, static_cast<int>(std::ceil(r.width * context.pixelsPerUnit))),
                            std::max(1, static_cast<int>(std::ceil(r.height * context.pixelsPerUnit))))
                      : drawn->picture();
        if (picture == nullptr) {
            return;
        }
    }
    DrawBatch& batch = mesh.For(picture);
    auto at = [&](float x, float y, float u, float v) {
        // uvRect counts v from the bottom while the vertex takes 1 - v, so v = 0.25 is passed on
        // as 0.75.
        return WorldVertex{{x, y, 0.0f}, color, {u, 1.0f - v}};
    };
    const float u0 = uvRect.x;
    const float u1 = uvRect.x + uvRect.width;
    const float v0 = uvRect.y;
    const float v1 = uvRect.y + uvRect.height;
    batch.AddQuad(at(r.x, r.y, u0, v0), at(r.x + r.width, r.y, u1, v0),
                  at(r.x + r.width, r.y + r.height, u1, v1), at(r.x, r.y + r.height, u0, v1));
}

void RegisterRawImageTypes() {
    RegisterClass<RawImage, Graphic>("RawImage")
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect);
}

} // namespace platform
