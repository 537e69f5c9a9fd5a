/*
 * Works out the combined effect of the canvas groups over an element by climbing from its own
 * object to the root canvas.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Canvas.h"

namespace platform {

CanvasGroup::Effect CanvasGroup::Of(const Component& element) {
    Effect effect;
    for (const SceneObject* object = &element.sceneObject(); object != nullptr; object = object->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : object->GetComponents<CanvasGroup>()) {
            // A disabled group contributes nothing, and its ignoreParentGroups does not stop the
            // climb.
            if (!group->isActiveAndEnabled()) {
                continue;
            }
            // Alphas multiply, so 0.5 inside 0.5 gives 0.25, while a single false switches a flag
            // off for good.
            effect.alpha *= group->alpha;
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        const Canvas* canvas = object->GetComponent<Canvas>();
        // Tested after the inner loop, so the remaining groups on the stopping object, or on the
        // root canvas itself, still count.
        if (stop || (canvas != nullptr && canvas->isRootCanvas())) {
            break;
        }
    }
    return effect;
}

void RegisterCanvasGroupTypes() {
    RegisterClass<CanvasGroup, Behaviour>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

} // namespace platform
