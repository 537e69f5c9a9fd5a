/*
 * Sets the length of a row or column container from its children. Enabling looks up the layout
 * group and its direction, then either sizes the container at once or starts a routine that sizes
 * it a frame later and again when the number of children changes. Both ways end in SetRectSize(),
 * which reads the group, axis and fixed-size flag stored by OnEnable(). Disabling stops the
 * routine and clears its flags, so the next enabling can start it again.
 */
#include "ui/layout/LayoutExpander.h"

#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/RectTransform.h"
#include "ui/TypeRegistrations.h"

#include <cmath>

namespace Tamboro::Tools {

void LayoutExpander::OnEnable() {
    layout = sceneObject().GetComponent<platform::HorizontalOrVerticalLayoutGroup>();
    platform::HorizontalOrVerticalLayoutGroup* group = layout.get();
    vertical = dynamic_cast<platform::VerticalLayoutGroup*>(group) != nullptr;
    fixedSize = group != nullptr && (vertical ? group->childControlHeight : group->childControlWidth);
    count = static_cast<int>(sceneObject().children().size());
    if (!autoUpdate) {
        SetRectSize();
    } else if (!started) {
        started = true;
        *_watch = StartRoutine(Watch());
    }
}

void LayoutExpander::OnDisable() {
    StopRoutine(*_watch);
    started = false;
    abort = false;
}

void LayoutExpander::SetRectSize() {
    platform::HorizontalOrVerticalLayoutGroup* group = layout.get();
    platform::RectTransform* own = platform::RectTransform::Of(*this);
    if (group == nullptr || own == nullptr) {
        return;
    }
    const auto& children = sceneObject().children();
    const int axis = vertical ? 1 : 0;
    // The empty case is split off because size() - 1 is unsigned and would wrap to a huge number.
    // Three children with a spacing of 10 give 20.
    float total = children.empty() ? 0.0f : group->spacing * static_cast<float>(children.size() - 1);
    total += static_cast<float>(vertical ? group->padding.top + group->padding.bottom
                                         : group->padding.left + group->padding.right);
    for (const auto& child : children) {
        if (fixedSize) {
            // An inactive child adds no length of its own here, though it still counts in the
            // spacing above.
            total += child->activeSelf() ? itemSize : 0.0f;
        } else if (const platform::RectTransform* rect = child->GetComponent<platform::RectTransform>()) {
            total += vertical ? rect->rect().height : rect->rect().width;
        }
    }
    own->SetSizeWithCurrentAnchors(axis, std::trunc(total));
}

platform::Routine LayoutExpander::Watch() {
    co_await platform::WaitForNextFrame{};
    while (!abort) {
        SetRectSize();
        // Compares numbers, not identities: swapping one child for another within a frame does not
        // wake the routine.
        auto changed = [this] { return abort || static_cast<int>(sceneObject().children().size()) != count; };
        co_await platform::WaitUntil{changed};
        count = static_cast<int>(sceneObject().children().size());
    }
    started = false;
    abort = false;
}

void RegisterLayoutExpanderTypes() {
    platform::RegisterClass<LayoutExpander, platform::Behaviour>("Tamboro.Tools.LayoutExpander")
        .Field("itemSize", &LayoutExpander::itemSize)
        .Field("autoUpdate", &LayoutExpander::autoUpdate)
        .Operation("SetRectSize", &LayoutExpander::SetRectSize);
}

} // namespace Tamboro::Tools
