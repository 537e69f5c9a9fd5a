/*
 * Answers what size an interface element asks for along an axis, as a minimum, a preference and a
 * flexible share. Each question goes first to an enabled LayoutElement and, where that leaves the
 * value negative, to the content. When the content is a layout group, its answer may in turn ask
 * about its children, so a question can run down the tree. Nothing is stored between calls.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/TypeRegistrations.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {
namespace {

// A disabled element counts as absent: its sizes and its ignoreLayout both stop applying.
const LayoutElement* ElementOf(const RectTransform& rect) {
    const LayoutElement* element = rect.GetComponent<LayoutElement>();
    return element != nullptr && element->isActiveAndEnabled() ? element : nullptr;
}

const LayoutGroup* GroupOf(const RectTransform& rect) {
    for (const LayoutGroup* group : rect.GetComponents<LayoutGroup>()) {
        if (group->isActiveAndEnabled()) {
            return group;
        }
    }
    return nullptr;
}

/// What the content itself asks: a group's sizes, a text's, or a sprite's natural size.
float ContentSize(const RectTransform& rect, int axis, int kind) {
    // kind is 0 for minimum, 1 for preferred and 2 for flexible. An enabled group answers alone,
    // even with zero, so a text or image on the same object is not asked.
    if (const LayoutGroup* group = GroupOf(rect)) {
        return kind == 0   ? group->MinSize(axis)
               : kind == 1 ? group->PreferredSize(axis)
                           : group->FlexibleSize(axis);
    }
    // Text and sprites only have a preference; they can shrink to nothing and claim no spare room.
    if (kind != 1) {
        return 0.0f;
    }
    if (const Text* text = rect.GetComponent<Text>(); text != nullptr && text->isActiveAndEnabled()) {
        return axis == 0 ? text->preferredWidth() : text->preferredHeight();
    }
    if (const Image* image = rect.GetComponent<Image>(); image != nullptr && image->isActiveAndEnabled()) {
        const Sprite* sprite = image->sprite.get();
        const Texture* texture = sprite != nullptr ? sprite->texture() : nullptr;
        // A sliced sprite is made to stretch, so it asks for no size of its own.
        if (texture != nullptr && image->type != ImageType::Sliced) {
            const float scale = 100.0f / std::max(sprite->pixelsPerUnit, 1e-3f);
            return static_cast<float>(axis == 0 ? texture->width() : texture->height()) * scale;
        }
    }
    return 0.0f;
}

} // namespace

bool LayoutUtility::TakesPart(const RectTransform& rect) {
    if (!rect.sceneObject().activeInHierarchy()) {
        return false;
    }
    const LayoutElement* element = ElementOf(rect);
    return element == nullptr || !element->ignoreLayout;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    const LayoutElement* element = ElementOf(rect);
    // -1 stands for not set, so a size of zero on the element still overrides the content.
    const float set = element == nullptr ? -1.0f : axis == 0 ? element->minWidth : element->minHeight;
    return set >= 0.0f ? set : ContentSize(rect, axis, 0);
}

// A minimum of 50 with a preference of 30 gives 50. Layout groups rely on this order when they
// clamp between the two.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const LayoutElement* element = ElementOf(rect);
    const float set = element == nullptr ? -1.0f
                      : axis == 0        ? element->preferredWidth
                                         : element->preferredHeight;
    // Never below the minimum.
    return std::max(GetMinSize(rect, axis), set >= 0.0f ? set : ContentSize(rect, axis, 1));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    const LayoutElement* element = ElementOf(rect);
    const float set = element == nullptr ? -1.0f
                      : axis == 0        ? element->flexibleWidth
                                         : element->flexibleHeight;
    return set >= 0.0f ? set : ContentSize(rect, axis, 2);
}

void RegisterLayoutElementTypes() {
    RegisterClass<LayoutElement, Behaviour>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

} // namespace platform
