/*
 * Settles rectangles from the top of the tree down, because a child's anchors are measured against
 * its parent's rectangle. An inactive object ends the walk for everything below it.
 */
#include "platform/ui/LayoutPass.h"

#include "platform/object/Behaviour.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void LayoutPass::Run(SceneObject& root) {
    if (!root.activeInHierarchy()) {
        return;
    }
    // Controllers that set the object's own size go first, so those that place children divide up
    // a size that is already settled.
    for (const bool ownSize : {true, false}) {
        for (const auto& component : root.components()) {
            auto* controller = ComponentCast<LayoutController>(component.get());
            const auto* behaviour = ComponentCast<const Behaviour>(component.get());
            if (controller != nullptr && controller->setsOwnSize() == ownSize &&
                (behaviour == nullptr || behaviour->isActiveAndEnabled())) {
                controller->ApplyLayout();
            }
        }
    }
    if (const RectTransform* rect = root.GetComponent<RectTransform>()) {
        rect->ApplyToTransform();
    }
    for (const auto& child : root.children()) {
        Run(*child);
    }
}

} // namespace platform
