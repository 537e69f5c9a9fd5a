/*
 * Turns the interface trees into clipped, tinted screen triangles in a draw list. Collect brings
 * the canvases up to date, then walks each drawing canvas's tree, handing alpha and clip rectangle
 * down from parent to child. Each visible graphic fills a mesh in its local space, which is
 * projected to pixels and cut triangle by triangle. The list pointer is set only while Collect
 * runs, and the mesh, projected vertices and polygon are scratch buffers reused between graphics,
 * so the drawing methods depend on being called from within it.
 */
#include "platform/ui/CanvasRenderer.h"

#include "platform/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

ScreenVertex Lerp(const ScreenVertex& a, const ScreenVertex& b, float t) {
    // Colour and texture coordinates are blended along with position, so a cut edge keeps its
    // gradient and picture in place.
    return {a.position + (b.position - a.position) * t,
            {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t},
            a.uv + (b.uv - a.uv) * t};
}

/// The part of a polygon on the inner side of one edge of the clip rectangle.
void ClipEdge(std::vector<ScreenVertex>& polygon, int axis, float limit, bool keepBelow) {
    // Walks the polygon's sides, keeping inner corners and adding a point wherever a side crosses
    // the limit. An empty polygon stays empty.
    std::vector<ScreenVertex> kept;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const ScreenVertex& a = polygon[i];
        const ScreenVertex& b = polygon[(i + 1) % n];
        // Signed distance to the edge, positive inside; a corner exactly on the limit counts as
        // inside.
        const float da = keepBelow ? limit - a.position[axis] : a.position[axis] - limit;
        const float db = keepBelow ? limit - b.position[axis] : b.position[axis] - limit;
        if (da >= 0.0f) {
            kept.push_back(a);
        }
        if ((da >= 0.0f) != (db >= 0.0f)) {
            // The signs differ here, so the divisor cannot be zero. For x from 2 to 10 with a
            // limit of 6 the distances are 4 and -4, so t is 0.5 and the new point lies at 6.
            kept.push_back(Lerp(a, b, da / (da - db)));
        }
    }
    polygon.swap(kept);
}

// The one pass, registered with the platform's types.
CanvasRenderer& Pass() {
    // Static because the registration refers to this object after the registering call has
    // returned.
    static CanvasRenderer pass;
    return pass;
}

} // namespace

Rect CanvasRenderer::ScreenBounds(const Canvas& canvas, const SceneObject& object) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return {};
    }
    // Grows an upright box around the projected corners, starting inside out so that the first
    // corner sets both ends. A rotated element gets a box larger than itself, and masks clip to
    // that box.
    glm::vec2 low(1e30f);
    glm::vec2 high(-1e30f);
    for (const glm::vec3& corner : rect->GetWorldCorners()) {
        const glm::vec2 at = canvas.WorldToScreen(corner);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void CanvasRenderer::Collect(glm::ivec2 /*size*/, DrawList& list) {
    _list = &list;
    // Comes before anything is measured, as the bounds and matrices used below depend on the
    // placement.
    Canvas::UpdateCanvases();
    const EventSystem* events = EventSystem::current();
    const SceneObject* focused = events != nullptr ? events->focusRingTarget() : nullptr;
    const Canvas* inside = focused != nullptr ? focused->GetComponentInParent<Canvas>() : nullptr;
    // The control may sit in a nested canvas that does not draw on its own, so the ring goes with
    // the canvas that draws it.
    const Canvas* focusCanvas = inside != nullptr ? &inside->drawingCanvas() : nullptr;
    for (const Canvas* canvas : Canvas::DrawingOrder()) {
        // The starting alpha already holds the groups on the canvas and above it. The clip starts
        // empty, so a nested canvas with its own sorting is not cut by masks above it.
        DrawTree(*canvas, canvas->sceneObject(), CanvasGroup::Of(*canvas).alpha, std::nullopt);
        // With its canvas, so what is drawn over the control (a pop-up, the cover) hides its ring.
        if (canvas == focusCanvas) {
            AddFocusRing(ScreenBounds(*canvas, *focused));
        }
    }
    _mesh.Clear();
    _list = nullptr;
}

void CanvasRenderer::AddFocusRing(const Rect& bounds) {
    // A lantern-yellow band around the control with rounded ends: a circle round a round button,
    // a pill round a slider.
    const float width = std::max(3.0f, std::min(bounds.width, bounds.height) * 0.05f);
    const float gap = width;
    const Rect inner{bounds.x - gap, bounds.y - gap, bounds.width + 2.0f * gap, bounds.height + 2.0f * gap};
    const float radius = std::min(inner.width, inner.height) * 0.5f;
    const Color lantern{1.0f, 0.84f, 0.36f, 1.0f};
    constexpr int StepsPerCorner = 10;
    // The order matches the angles below: corner 0 sweeps 0 to 90 degrees, corner 1 sweeps 90 to
    // 180, and so on. Another order would make the band cross itself.
    const glm::vec2 centres[4] = {{inner.x + inner.width - radius, inner.y + inner.height - radius},
                                  {inner.x + radius, inner.y + inner.height - radius},
                                  {inner.x + radius, inner.y + radius},
                                  {inner.x + inner.width - radius, inner.y + radius}};
    _list->Begin(nullptr);
    std::vector<ScreenVertex> band;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= StepsPerCorner; ++step) {
            const float angle = (static_cast<float>(corner) + static_cast<float>(step) / StepsPerCorner) *
                                std::numbers::pi_v<float> * 0.5f;
            const glm::vec2 direction(std::cos(angle), std::sin(angle));
            // Points go in as pairs, inner then outer, so even indices lie on the inner edge.
            band.push_back({centres[corner] + direction * radius, lantern, {}});
            band.push_back({centres[corner] + direction * (radius + width), lantern, {}});
        }
    }
    const std::size_t count = band.size();
    // Joins each pair to the next with two triangles. The 4 * 11 pairs make 88 points, and the
    // remainder links the last pair back to the first. The straight sides come from the step
    // between one corner's last pair and the next corner's first.
    for (std::size_t i = 0; i < count; i += 2) {
        const ScreenVertex& in0 = band[i];
        const ScreenVertex& out0 = band[i + 1];
        const ScreenVertex& in1 = band[(i + 2) % count];
        const ScreenVertex& out1 = band[(i + 3) % count];
        const ScreenVertex first[3] = {in0, out0, out1};
        const ScreenVertex second[3] = {in0, out1, in1};
        AddTriangle(first, std::nullopt);
        AddTriangle(second, std::nullopt);
    }
    _list->End();
}

void CanvasRenderer::DrawTree(const Canvas& canvas, const SceneObject& object, float alpha,
                              std::optional<Rect> clip) {
    if (!object.activeInHierarchy()) {
        return;
    }
    // Without this a canvas with its own sorting would be drawn twice, here and on its own turn.
    if (const Canvas* own = object.GetComponent<Canvas>();
        own != nullptr && own != &canvas && own->isActiveAndEnabled() && &own->drawingCanvas() == own) {
        return; // drawn on its own, in its sorting order
    }
    // The groups on the canvas's own object are already in the alpha passed in; applying them
    // again would fade the tree twice.
    if (&object != &canvas.sceneObject()) {
        for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (group->isActiveAndEnabled()) {
                alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
            }
        }
    }
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    const bool masking = mask != nullptr && mask->isActiveAndEnabled();
    const auto* shape = dynamic_cast<const Mask*>(mask);
    for (const Graphic* graphic : object.GetComponents<Graphic>()) {
        // A shape mask can hide its own graphics while still clipping its children.
        if (graphic->isActiveAndEnabled() && !(masking && shape != nullptr && !shape->showMaskGraphic)) {
            Emit(canvas, *graphic, alpha, clip);
        }
    }
    // Narrowed after the object's own graphics are emitted, so a mask cuts its children but not
    // itself.
    if (masking) {
        const Rect bounds = ScreenBounds(canvas, object);
        if (clip) {
            const glm::vec2 low = glm::max(clip->min(), bounds.min());
            // Keeps the upper end from falling below the lower one. A clip ending at 100 and
            // bounds starting at 150 give a width of 0, not -50, and Emit then skips the graphics.
            const glm::vec2 high = glm::max(low, glm::min(clip->max(), bounds.max()));
            clip = Rect{low.x, low.y, high.x - low.x, high.y - low.y};
        } else {
            clip = bounds;
        }
    }
    // Children follow their parent and so are drawn over it. Alpha and clip are passed by value,
    // so one branch cannot affect its siblings.
    for (const auto& child : object.children()) {
        DrawTree(canvas, *child, alpha, clip);
    }
}

void CanvasRenderer::Emit(const Canvas& canvas, const Graphic& graphic, float alpha,
                          const std::optional<Rect>& clip) {
    if (alpha <= 0.0f) {
        return;
    }
    const glm::mat4 toWorld = graphic.rectTransform().localToWorldMatrix();
    auto project = [&](const glm::vec3& local) {
        return canvas.WorldToScreen(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
    };
    GraphicContext context;
    // Screen length of one local unit along y, given to the graphic before it builds its mesh.
    // Near zero means the element is collapsed or seen edge-on, with nothing to draw.
    context.pixelsPerUnit = glm::length(project({0.0f, 1.0f, 0.0f}) - project({0.0f, 0.0f, 0.0f}));
    if (context.pixelsPerUnit <= 1e-6f) {
        return;
    }
    if (clip && (clip->width <= 0.0f || clip->height <= 0.0f)) {
        return;
    }
    // The mesh still holds the previous graphic's batches.
    _mesh.Clear();
    graphic.Populate(_mesh, context);
    const Color tint = graphic.tint();
    for (std::size_t b = 0; b < _mesh.size(); ++b) {
        const DrawBatch& batch = _mesh[b];
        if (batch.indices.empty()) {
            continue;
        }
        _list->Begin(batch.picture);
        _projected.clear();
        for (const WorldVertex& vertex : batch.vertices) {
            const Color& c = vertex.color;
            // Tint multiplies the vertex colour, while the inherited alpha affects opacity alone.
            _projected.push_back({project(vertex.position),
                                  {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha},
                                  vertex.uv});
        }
        // Takes whole triples, so leftover indices are ignored: 7 indices make two triangles. A
        // triple with an index out of range is dropped without affecting the others.
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            ScreenVertex corners[3];
            bool valid = true;
            for (std::size_t k = 0; k < 3; ++k) {
                const int index = batch.indices[i + k];
                valid = valid && index >= 0 && static_cast<std::size_t>(index) < _projected.size();
                if (valid) {
                    corners[k] = _projected[static_cast<std::size_t>(index)];
                }
            }
            if (valid) {
                AddTriangle(corners, clip);
            }
        }
        _list->End();
    }
}

void CanvasRenderer::AddTriangle(const ScreenVertex* corners, const std::optional<Rect>& clip) {
    std::vector<ScreenVertex>& vertices = _list->vertices();
    std::vector<int>& indices = _list->indices();
    // Indices count from the current item's first vertex. With 100 vertices in the list and an
    // item starting at 88, the next is 12. This needs an item already opened by Begin.
    const int first = static_cast<int>(vertices.size() - _list->items().back().firstVertex);
    const bool inside = !clip || (clip->Contains(corners[0].position) &&
                                  clip->Contains(corners[1].position) && clip->Contains(corners[2].position));
    // Triangles wholly inside need no cutting and skip the polygon work.
    if (inside) {
        vertices.insert(vertices.end(), corners, corners + 3);
        indices.insert(indices.end(), {first, first + 1, first + 2});
        return;
    }
    _polygon.assign(corners, corners + 3);
    // Each cut works on the result of the one before; what remains after all four lies within the
    // rectangle.
    ClipEdge(_polygon, 0, clip->x, false);
    ClipEdge(_polygon, 0, clip->x + clip->width, true);
    ClipEdge(_polygon, 1, clip->y, false);
    ClipEdge(_polygon, 1, clip->y + clip->height, true);
    if (_polygon.size() < 3) {
        return;
    }
    vertices.insert(vertices.end(), _polygon.begin(), _polygon.end());
    // A triangle cut by straight edges stays convex, so a fan from its first corner fills it. Five
    // corners give (0,1,2), (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(_polygon.size()); ++i) {
        indices.insert(indices.end(), {first, first + i, first + i + 1});
    }
}

void RegisterCanvasRendererTypes() {
    OverlayPass::Register(Pass());
}

} // namespace platform
