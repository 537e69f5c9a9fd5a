/*
 * Finds the graphics under a screen point by walking each canvas's object tree and collecting hits
 * in hierarchy order. Canvases are taken from the last drawn to the first and each one's hits are
 * reversed, so the front of the result is what is seen on top.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {
namespace {

struct Walk {
    const Canvas& canvas;
    glm::vec2 screen;
    int order;
    int index = 0;
    std::vector<RaycastResult> hits;

    // `blocks` is passed by value, so a group affects its own object and what is below it, not its
    // siblings.
    void Visit(SceneObject& object, bool blocks) {
        if (!object.activeInHierarchy()) {
            return;
        }
        // A nested canvas that draws for itself is left to a walk of its own, or its graphics
        // would be hit twice.
        if (const Canvas* own = object.GetComponent<Canvas>();
            own != nullptr && own != &canvas && own->isActiveAndEnabled() && &own->drawingCanvas() == own) {
            return;
        }
        for (const CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
            if (group->isActiveAndEnabled()) {
                // A group that ignores its parents starts afresh: under a parent that does not
                // block, it blocks again if its own flag is set.
                blocks = (group->ignoreParentGroups || blocks) && group->blocksRaycasts;
            }
        }
        for (const Graphic* graphic : object.GetComponents<Graphic>()) {
            // Counted before the tests, so the index is the place in the hierarchy even when
            // graphics are skipped.
            ++index;
            if (!blocks || !graphic->isActiveAndEnabled() || !graphic->raycastTarget) {
                continue;
            }
            if (graphic->Raycast(screen, canvas.eventCamera())) {
                hits.push_back({&object, graphic, screen, order, index});
            }
        }
        // Checked after the object's own graphics, so the mask cuts only its children.
        const RectMask2D* mask = object.GetComponent<RectMask2D>();
        if (mask != nullptr && mask->isActiveAndEnabled() &&
            !CanvasRenderer::ScreenBounds(canvas, object).Contains(screen)) {
            return; // what it clips cannot be hit outside it
        }
        for (const auto& child : object.children()) {
            Visit(*child, blocks);
        }
    }
};

} // namespace

std::vector<RaycastResult> GraphicRaycaster::RaycastAll(const glm::vec2& screen) {
    // Brings the canvases up to date before anything is measured against them.
    Canvas::UpdateCanvases();
    std::vector<RaycastResult> all;
    const std::vector<Canvas*> order = Canvas::DrawingOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Walk walk{**it, screen, (*it)->sortingOrder, 0, {}};
        walk.Visit((*it)->sceneObject(), CanvasGroup::Of(**it).blocksRaycasts);
        std::reverse(walk.hits.begin(), walk.hits.end());
        all.insert(all.end(), walk.hits.begin(), walk.hits.end());
    }
    return all;
}

} // namespace platform
