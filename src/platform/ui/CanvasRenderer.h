#pragma once

#include "platform/drawing/OverlayPass.h"
#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

#include <optional>
#include <vector>

namespace platform {

class Canvas;
class SceneObject;

/// The interface's drawing: after the world, each canvas in sorting order, its graphics in
/// hierarchy order, faded by their groups, clipped by their masks, projected on the CPU and sent
/// through the backend in one call per run of graphics over the same picture. Each graphic is an
/// item of its own, so the drawing finds which of them changed.
class CanvasRenderer final : public OverlayPass {
public:
    void Collect(glm::ivec2 size, DrawList& list) override;

    /// The screen rectangle a mask clips to (the bounds of its rectangle's corners).
    static Rect ScreenBounds(const Canvas& canvas, const SceneObject& object);

private:
    void DrawTree(const Canvas& canvas, const SceneObject& object, float alpha, std::optional<Rect> clip);
    void Emit(const Canvas& canvas, const Graphic& graphic, float alpha, const std::optional<Rect>& clip);
    void AddTriangle(const ScreenVertex* corners, const std::optional<Rect>& clip);
    void AddFocusRing(const Rect& bounds);

    GraphicMesh _mesh;
    std::vector<ScreenVertex> _projected;
    std::vector<ScreenVertex> _polygon;
    /// The list being filled, while Collect runs.
    DrawList* _list = nullptr;
};

} // namespace platform
