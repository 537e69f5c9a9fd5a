/*
 * Builds the triangles of a sprite or a plain colour over a rectangle. Populate picks the picture,
 * fits the rectangle to the sprite's proportions if asked, and hands the batch to one of three
 * builders: a stretched quad, nine slices or a part fill. The builders append to a batch that may
 * already hold other vertices. They count v up from the bottom and turn it over as vertices are
 * made. One sprite pixel counts as 100 / pixelsPerUnit units, in the slice edges as in
 * SetNativeSize.
 */
#include "platform/ui/Image.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

WorldVertex At(float x, float y, float u, float v, const Color& color) {
    return {{x, y, 0.0f}, color, {u, v}};
}

/// A quad over [x0, x1] x [y0, y1] showing [u0, u1] x [v0, v1] of the picture (v from the bottom).
void AddQuad(DrawBatch& batch, const Color& color, float x0, float y0, float x1, float y1, float u0, float v0,
             float u1, float v1) {
    // Slices with no border, or a middle squeezed to nothing, arrive here with no area and add no
    // vertices.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    batch.AddQuad(At(x0, y0, u0, 1.0f - v0, color), At(x1, y0, u1, 1.0f - v0, color),
                  At(x1, y1, u1, 1.0f - v1, color), At(x0, y1, u0, 1.0f - v1, color));
}

// Null without a sprite or texture. A vector texture is asked for a picture at the drawn size,
// rounded up and at least 1 x 1; other textures have one picture for every size.
std::shared_ptr<Picture> PictureOf(const Sprite* sprite, float drawnWidth, float drawnHeight) {
    const Texture* texture = sprite != nullptr ? sprite->texture() : nullptr;
    if (texture == nullptr) {
        return nullptr;
    }
    if (texture->isVector()) {
        return texture->PictureFor(std::max(1, static_cast<int>(std::ceil(drawnWidth))),
                                   std::max(1, static_cast<int>(std::ceil(drawnHeight))));
    }
    return texture->picture();
}

} // namespace

void Image::Populate(GraphicMesh& mesh, const GraphicContext& context) const {
    Rect r = rectTransform().rect();
    const Sprite* drawn = sprite.get();
    const Texture* texture = drawn != nullptr ? drawn->texture() : nullptr;
    // A sprite without a texture draws nothing, while no sprite at all goes on with a null picture
    // and gives plain colour.
    if (drawn != nullptr && texture == nullptr) {
        return;
    }
    // Shrinks the longer side and centres what is left. A 200 x 100 texture in a 300 x 100
    // rectangle has aspect 2 against 3, so the width becomes 200 and x moves by 50. Slices are
    // left out because they are meant to stretch.
    if (texture != nullptr && preserveAspect && type != ImageType::Sliced && texture->height() > 0 &&
        r.height > 0.0f) {
        const float aspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        if (r.width / r.height > aspect) {
            const float width = r.height * aspect;
            r.x += (r.width - width) * 0.5f;
            r.width = width;
        } else {
            const float height = r.width / aspect;
            r.y += (r.height - height) * 0.5f;
            r.height = height;
        }
    }
    // The picture is made at the sprite's natural size on screen, not the rectangle's, since the
    // edges keep that size however far the middle stretches. Without a texture a sliced image
    // falls through to the plain quad.
    if (type == ImageType::Sliced && texture != nullptr) {
        const float scale = context.pixelsPerUnit * 100.0f / std::max(drawn->pixelsPerUnit, 1e-3f);
        PopulateSliced(mesh.For(PictureOf(drawn, static_cast<float>(texture->width()) * scale,
                                          static_cast<float>(texture->height()) * scale)),
                       r);
        return;
    }
    DrawBatch& batch =
        mesh.For(PictureOf(drawn, r.width * context.pixelsPerUnit, r.height * context.pixelsPerUnit));
    if (type == ImageType::Filled) {
        PopulateFilled(batch, r);
    } else {
        PopulateSimple(batch, r);
    }
}

void Image::PopulateSimple(DrawBatch& batch, const Rect& r) const {
    AddQuad(batch, color, r.x, r.y, r.x + r.width, r.y + r.height, 0.0f, 0.0f, 1.0f, 1.0f);
}

void Image::PopulateSliced(DrawBatch& batch, const Rect& r) const {
    const Sprite* shown = sprite.get();
    const Texture* picture = shown != nullptr ? shown->texture() : nullptr;
    if (picture == nullptr) {
        return;
    }
    const Sprite& drawn = *shown;
    const Texture& texture = *picture;
    const glm::vec2 pixels(static_cast<float>(std::max(texture.width(), 1)),
                           static_cast<float>(std::max(texture.height(), 1)));
    // Edges in this rectangle's units; shrunk together when the rectangle is smaller than they are.
    glm::vec4 edges = drawn.border * (100.0f / std::max(drawn.pixelsPerUnit, 1e-3f));
    // Both sums are taken before any edge changes, so the two opposite edges shrink by the same
    // factor. Edges of 30 and 30 in a width of 40 each become 30 * 40 / 60 = 20.
    const float across = edges.x + edges.z;
    const float up = edges.y + edges.w;
    if (across > r.width && across > 0.0f) {
        edges.x *= r.width / across;
        edges.z *= r.width / across;
    }
    if (up > r.height && up > 0.0f) {
        edges.y *= r.height / up;
        edges.w *= r.height / up;
    }
    const float xs[4] = {r.x, r.x + edges.x, r.x + r.width - edges.z, r.x + r.width};
    const float ys[4] = {r.y, r.y + edges.y, r.y + r.height - edges.w, r.y + r.height};
    // Picture coordinates come from the border in texture pixels, not from the shrunk edges, so a
    // squeezed edge still shows its whole border.
    const float us[4] = {0.0f, drawn.border.x / pixels.x, 1.0f - drawn.border.z / pixels.x, 1.0f};
    const float vs[4] = {0.0f, drawn.border.y / pixels.y, 1.0f - drawn.border.w / pixels.y, 1.0f};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) {
                continue;
            }
            AddQuad(batch, color, xs[column], ys[row], xs[column + 1], ys[row + 1], us[column], vs[row],
                    us[column + 1], vs[row + 1]);
        }
    }
}

void Image::PopulateFilled(DrawBatch& batch, const Rect& r) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Returning here also keeps sweep below from being zero, which the corner test divides by.
    if (amount <= 0.0f) {
        return;
    }
    // The same fractions cut the rectangle and the picture, so the picture is uncovered rather
    // than squeezed. An amount of 0.25 from the right covers 0.75 to 1 of both. An origin other
    // than 1 counts as left.
    if (fillMethod == FillMethod::Horizontal) {
        const bool fromRight = fillOrigin == 1;
        const float u0 = fromRight ? 1.0f - amount : 0.0f;
        const float u1 = fromRight ? 1.0f : amount;
        AddQuad(batch, color, r.x + r.width * u0, r.y, r.x + r.width * u1, r.y + r.height, u0, 0.0f, u1,
                1.0f);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const bool fromTop = fillOrigin == 1;
        const float v0 = fromTop ? 1.0f - amount : 0.0f;
        const float v1 = fromTop ? 1.0f : amount;
        AddQuad(batch, color, r.x, r.y + r.height * v0, r.x + r.width, r.y + r.height * v1, 0.0f, v0, 1.0f,
                v1);
        return;
    }
    // A clock hand sweeps from the origin's edge; the fan's points lie on the rectangle's edge,
    // with one at each corner passed so the straight edges stay straight.
    constexpr float pi = std::numbers::pi_v<float>;
    // Angles run counter-clockwise from the right, so origin 0 starts at -90 degrees (bottom) and
    // each step adds 90. A clockwise sweep is negative.
    const float start = -pi / 2.0f + static_cast<float>(std::clamp(fillOrigin, 0, 3)) * pi / 2.0f;
    const float sweep = amount * 2.0f * pi * (fillClockwise ? -1.0f : 1.0f);
    // Goes from the centre of the unit square to the nearer of the two sides the direction meets:
    // at 45 degrees both are 0.707 away, giving the corner (1, 1). A direction along one axis gets
    // a huge distance for the other, so that one is never chosen.
    auto onEdge = [&](float angle) {
        const glm::vec2 direction(std::cos(angle), std::sin(angle));
        const float tx = std::abs(direction.x) > 1e-6f ? 0.5f / std::abs(direction.x) : 1e9f;
        const float ty = std::abs(direction.y) > 1e-6f ? 0.5f / std::abs(direction.y) : 1e9f;
        return glm::vec2(0.5f) + direction * std::min(tx, ty);
    };
    std::vector<float> angles{start};
    // Start lies within -90 to 180 degrees and the sweep is at most one turn, so these corners,
    // -675 to 765 degrees, cover every case. Half a turn clockwise from the bottom passes -135 and
    // -225, at 0.25 and 0.75 of the way.
    for (int k = -8; k <= 8; ++k) {
        const float corner = pi / 4.0f + static_cast<float>(k) * pi / 2.0f;
        const float along = (corner - start) / sweep;
        if (along > 0.0f && along < 1.0f) {
            angles.push_back(corner);
        }
    }
    angles.push_back(start + sweep);
    // Ordered by progress along the sweep, as a clockwise one meets the corners in falling order.
    // The first and last angles stay in place.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    const int center = static_cast<int>(batch.vertices.size());
    auto add = [&](glm::vec2 uv) {
        batch.vertices.push_back(At(r.x + r.width * uv.x, r.y + r.height * uv.y, uv.x, 1.0f - uv.y, color));
    };
    add(glm::vec2(0.5f));
    for (const float angle : angles) {
        add(onEdge(angle));
    }
    // One triangle for each pair of neighbouring angles: four angles give three triangles, the
    // last using vertex center + 4.
    for (int i = 1; i + 1 < static_cast<int>(angles.size()) + 1; ++i) {
        batch.indices.insert(batch.indices.end(), {center, center + i, center + i + 1});
    }
}

void Image::SetNativeSize() {
    const Sprite* drawn = sprite.get();
    const Texture* texture = drawn != nullptr ? drawn->texture() : nullptr;
    if (texture == nullptr) {
        return;
    }
    const float scale = 100.0f / std::max(drawn->pixelsPerUnit, 1e-3f);
    RectTransform& rect = rectTransform();
    // With the anchors together, sizeDelta is the whole size and not an addition to a stretched
    // one. A 64 pixel side at 200 pixels per unit becomes 32.
    rect.anchorMax = rect.anchorMin;
    rect.sizeDelta =
        glm::vec2(static_cast<float>(texture->width()), static_cast<float>(texture->height())) * scale;
}

void RegisterImageTypes() {
    RegisterEnum<ImageType>(
        "Image.Type",
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    RegisterEnum<FillMethod>("Image.FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                                  {"Vertical", FillMethod::Vertical},
                                                  {"Radial360", FillMethod::Radial360}});
    RegisterClass<Image, Graphic>("Image")
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Operation("SetNativeSize", &Image::SetNativeSize);
}

} // namespace platform
