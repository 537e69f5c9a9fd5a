/*
 * Records the element's size on waking and, on each update, fits it to the parent's width with the
 * recorded size as the lower limit.
 */
#include "ui/layout/UISizer.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void UISizer::Awake() {
    thisTransform = platform::RectTransform::Of(*this);
    if (const platform::RectTransform* own = thisTransform.get()) {
        const platform::Rect rect = own->rect();
        originalSize = {rect.width, rect.height};
        ratio = rect.width != 0.0f ? rect.height / rect.width : 0.0f;
    }
}

void UISizer::Update() {
    platform::RectTransform* own = thisTransform.get();
    const platform::RectTransform* parent = parentToFit.get();
    // A recorded width of zero has no proportions to keep and would be the divisor below.
    if (own == nullptr || parent == nullptr || originalSize.x <= 0.0f) {
        return;
    }
    const float width = parent->rect().width;
    // A 200 by 100 element becomes 300 by 150 in a parent 300 wide, and stays 200 by 100 in one
    // 150 wide.
    const glm::vec2 size =
        width > originalSize.x ? glm::vec2(width, originalSize.y * width / originalSize.x) : originalSize;
    own->SetSizeWithCurrentAnchors(0, size.x);
    own->SetSizeWithCurrentAnchors(1, size.y);
}

void RegisterUISizerTypes() {
    platform::RegisterClass<UISizer, platform::Behaviour>("Tamboro.Tools.UISizer")
        .Field("parentToFit", &UISizer::parentToFit);
}

} // namespace Tamboro::Tools
