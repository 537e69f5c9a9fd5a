#pragma once

#include "platform/drawing/DrawBatch.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/object/Behaviour.h"
#include "platform/object/RunState.h"

#include <glm/glm.hpp>
#include <vector>

namespace platform {

class Camera;
class Canvas;
class RectTransform;

/// The triangles of one graphic, one batch per picture in the order they are drawn.
class GraphicMesh {
public:
    /// The batch to add to for this picture: the last one when it has the same picture.
    DrawBatch& For(const std::shared_ptr<Picture>& picture);
    /// Lets go of the pictures too, so a graphic no longer drawn does not keep its picture.
    void Clear() {
        for (std::size_t i = 0; i < _used; ++i) {
            _batches[i].picture.reset();
        }
        _used = 0;
    }
    std::size_t size() const { return _used; }
    const DrawBatch& operator[](std::size_t index) const { return _batches[index]; }

private:
    std::vector<DrawBatch> _batches;
    std::size_t _used = 0;
};

/// What a graphic is drawn at: screen pixels per unit of its own space, so pictures and letters
/// are made at the size they take on screen.
struct GraphicContext {
    float pixelsPerUnit = 1.0f;
};

/// Something drawn in an interface tree, in its rectangle. Graphics are drawn in hierarchy order
/// and hit in the reverse; a raycast target takes pointer hits, over its rectangle grown by
/// hitPadding (left, bottom, right, top) so small controls are easy to hit.
class Graphic : public Behaviour {
public:
    Color color;
    bool raycastTarget = true;
    glm::vec4 hitPadding{0.0f};

    Graphic() = default;
    Graphic(const Graphic& other) = default;

    /// Its triangles in its own space (the rectangle's), coloured; the pass tints and fades them.
    virtual void Populate(GraphicMesh& mesh, const GraphicContext& context) const = 0;
    /// Whether a point of its own space takes a hit; the rectangle and its padding by default.
    virtual bool HitLocal(const glm::vec2& local) const;
    /// Whether a screen point hits it, seen by the canvas's camera (null for an overlay): the
    /// point carried onto its plane and tested by HitLocal, unless a subclass shapes it otherwise.
    virtual bool Raycast(const glm::vec2& screen, const Camera* eventCamera) const;

    RectTransform& rectTransform() const;
    /// The canvas it draws with; null outside any canvas.
    Canvas* canvas() const;
    /// A colour that the controls over it multiply in (highlights, presses).
    void CrossFadeColor(const Color& target, float duration);
    Color tint() const;
    /// Advances the fade of the tint; true while it goes on.
    bool StepTint(float seconds);

    /// Every enabled graphic on an active object.
    static const std::vector<Graphic*>& enabledGraphics();
    /// Something the drawing shows has changed in a way its triangles may not show (pixels in
    /// place): the next frame is drawn whole.
    static void MarkChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Tint {
        Color from;
        Color to;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };
    RunState<Tint> _tint;
};

} // namespace platform
