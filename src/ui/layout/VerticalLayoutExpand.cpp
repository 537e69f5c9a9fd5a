/*
 * Sets a column container's height from its children through a routine that runs while the
 * component is enabled. The routine waits until the number of children differs from the stored
 * one, stores the new number and calls Resize(). Disabling stops it and clears the flags that
 * guard against a second start.
 */
#include "ui/layout/VerticalLayoutExpand.h"

#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/RectTransform.h"
#include "ui/TypeRegistrations.h"

#include <cmath>

namespace Tamboro::Tools {

void VerticalLayoutExpand::OnEnable() {
    layout = sceneObject().GetComponent<platform::VerticalLayoutGroup>();
    // No container has -1 children, so the routine's first check sees a change and sizes even an
    // empty container.
    count = -1;
    if (!started) {
        started = true;
        *_watch = StartRoutine(Watch());
    }
}

void VerticalLayoutExpand::OnDisable() {
    StopRoutine(*_watch);
    started = false;
    abort = false;
}

void VerticalLayoutExpand::Resize() {
    platform::VerticalLayoutGroup* group = layout.get();
    platform::RectTransform* own = platform::RectTransform::Of(*this);
    if (group == nullptr || own == nullptr) {
        return;
    }
    const auto& children = sceneObject().children();
    size = 0.0f;
    if (!children.empty()) {
        // Padding of 10 and 10, a spacing of 5 and three children 40 high give 20 + 10 + 120 =
        // 150. Without children the size stays 0, padding left out.
        size = static_cast<float>(group->padding.top + group->padding.bottom) +
               group->spacing * static_cast<float>(children.size() - 1);
        for (const auto& child : children) {
            if (const platform::RectTransform* rect = child->GetComponent<platform::RectTransform>()) {
                size += rect->rect().height;
            }
        }
    }
    own->sizeDelta = glm::vec2(0.0f, std::trunc(size));
}

platform::Routine VerticalLayoutExpand::Watch() {
    co_await platform::WaitForNextFrame{};
    while (!abort) {
        auto changed = [this] { return abort || static_cast<int>(sceneObject().children().size()) != count; };
        co_await platform::WaitUntil{changed};
        // The wait also ends on abort, which must not lead to another resize.
        if (abort) {
            break;
        }
        count = static_cast<int>(sceneObject().children().size());
        Resize();
    }
    started = false;
    abort = false;
}

void RegisterVerticalLayoutExpandTypes() {
    platform::RegisterClass<VerticalLayoutExpand, platform::Behaviour>("Tamboro.Tools.VerticalLayoutExpand");
}

} // namespace Tamboro::Tools
