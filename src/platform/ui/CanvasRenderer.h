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
/// through the backend in one call per run of graphics over the same picture. A frame whose
/// triangles are those drawn last lets the drawing repeat the last picture.
class CanvasRenderer final : public OverlayPass {
public:
    bool Prepare(glm::ivec2 size) override;
    void Draw(RenderBackend& backend) override;

    /// The screen rectangle a mask clips to (the bounds of its rectangle's corners).
    static Rect ScreenBounds(const Canvas& canvas, const SceneObject& object);

private:
    void DrawTree(const Canvas& canvas, const SceneObject& object, float alpha, std::optional<Rect> clip);
    void Emit(const Canvas& canvas, const Graphic& graphic, float alpha, const std::optional<Rect>& clip);
    void AddTriangle(const ScreenVertex* corners, const std::optional<Rect>& clip);
    void AddFocusRing(const Rect& bounds);
    void Flush();

    struct Call {
        std::shared_ptr<Picture> picture;
        std::vector<ScreenVertex> vertices;
        std::vector<int> indices;
    };
    static bool Same(const std::vector<Call>& a, std::size_t countA, const std::vector<Call>& b,
                     std::size_t countB);

    GraphicMesh _mesh;
    std::shared_ptr<Picture> _picture;
    std::vector<ScreenVertex> _vertices;
    std::vector<int> _indices;
    std::vector<ScreenVertex> _projected;
    // This frame's calls and the last drawn; kept (with their capacity) from frame to frame.
    std::vector<Call> _calls;
    std::size_t _callCount = 0;
    std::vector<Call> _drawn;
    std::size_t _drawnCount = 0;
    bool _drawnOnce = false;
};

} // namespace platform
