/*
 * Holds what drawable interface elements share: the list of enabled ones, hit tests, colour fades
 * and the grouping of triangles into batches. A hit test goes from the screen through the owning
 * canvas into local space and then to HitLocal. A fade is started by CrossFadeColor, advanced by
 * StepTint and read through tint.
 */
#include "platform/ui/Graphic.h"

#include "platform/TypeRegistrations.h"
#include "platform/drawing/Redraw.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<Graphic*>& Enabled() {
    static std::vector<Graphic*> graphics;
    return graphics;
}

} // namespace

// Only the latest batch is extended, which keeps the drawing order: pictures A, A, B, A give three
// batches. Slots beyond _used are cleared and reused before new ones are added.
DrawBatch& GraphicMesh::For(const std::shared_ptr<Picture>& picture) {
    if (_used > 0 && _batches[_used - 1].picture == picture) {
        return _batches[_used - 1];
    }
    if (_used == _batches.size()) {
        _batches.emplace_back();
    }
    DrawBatch& batch = _batches[_used++];
    batch.Clear();
    batch.picture = picture;
    return batch;
}

const std::vector<Graphic*>& Graphic::enabledGraphics() {
    return Enabled();
}

void Graphic::MarkChanged() {
    Redraw::Request();
}

void Graphic::OnEnable() {
    RectTransform::Ensure(*this);
    Enabled().push_back(this);
}

void Graphic::OnDisable() {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Ensure(const_cast<Graphic&>(*this));
}

Canvas* Graphic::canvas() const {
    Canvas* found = sceneObject().GetComponentInParent<Canvas>();
    return found != nullptr ? const_cast<Canvas*>(&found->drawingCanvas()) : nullptr;
}

bool Graphic::HitLocal(const glm::vec2& local) const {
    const Rect r = rectTransform().rect();
    // x and y move the near edges outwards, z and w the far ones: a width of 100 with x 5 and z 10
    // becomes 115.
    const Rect padded{r.x - hitPadding.x, r.y - hitPadding.y, r.width + hitPadding.x + hitPadding.z,
                      r.height + hitPadding.y + hitPadding.w};
    return padded.Contains(local);
}

bool Graphic::Raycast(const glm::vec2& screen, const Camera* /*eventCamera*/) const {
    const Canvas* owner = canvas();
    glm::vec2 local;
    return owner != nullptr && owner->ScreenToLocal(rectTransform(), screen, local) && HitLocal(local);
}

void Graphic::CrossFadeColor(const Color& target, float duration) {
    // Read before the other fields change, so a fade begun during another starts from the colour
    // now shown.
    _tint->from = tint();
    _tint->to = target;
    _tint->elapsed = 0.0f;
    _tint->duration = std::max(duration, 0.0f);
}

Color Graphic::tint() const {
    // Returning the target here also keeps the division below from meeting a zero duration.
    if (_tint->duration <= 0.0f || _tint->elapsed >= _tint->duration) {
        return _tint->to;
    }
    const float t = _tint->elapsed / _tint->duration;
    const Color& a = _tint->from;
    const Color& b = _tint->to;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Graphic::StepTint(float seconds) {
    if (_tint->elapsed >= _tint->duration) {
        return false;
    }
    _tint->elapsed += seconds;
    return _tint->elapsed < _tint->duration;
}

void RegisterGraphicTypes() {
    RegisterClass<Graphic, Behaviour>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Field("hitPadding", &Graphic::hitPadding);
}

} // namespace platform
