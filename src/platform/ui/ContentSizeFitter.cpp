/*
 * Resizes an object's rectangle, axis by axis, to the minimum or preferred size that LayoutUtility
 * reports for it, and registers the two fit settings for reflection. An unconstrained axis keeps
 * its size.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void ContentSizeFitter::ApplyLayout() {
    RectTransform& rect = RectTransform::Ensure(*this);
    // Axis 0 is the width, axis 1 the height. The width is written before the height is asked for,
    // so a height that depends on the width is measured against the new one.
    for (int axis = 0; axis < 2; ++axis) {
        const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
        if (fit == FitMode::MinSize) {
            rect.SetSizeWithCurrentAnchors(axis, LayoutUtility::GetMinSize(rect, axis));
        } else if (fit == FitMode::PreferredSize) {
            rect.SetSizeWithCurrentAnchors(axis, LayoutUtility::GetPreferredSize(rect, axis));
        }
    }
}

void RegisterContentSizeFitterTypes() {
    RegisterEnum<FitMode>("ContentSizeFitter.FitMode", {{"Unconstrained", FitMode::Unconstrained},
                                                        {"MinSize", FitMode::MinSize},
                                                        {"PreferredSize", FitMode::PreferredSize}});
    RegisterClass<ContentSizeFitter, Behaviour>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

} // namespace platform
