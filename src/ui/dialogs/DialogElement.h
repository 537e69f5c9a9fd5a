#pragma once

#include "animation/Selector.h"
#include "core/GUIDSelect.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "ui/translation/TranslationData.h"

#include <memory>
#include <string>
#include <vector>

namespace Tamboro::Tools {

enum class ElementType { None = 0, Horizontal = 1, Text = 2, PrefabObject = 3, Button = 4 };

/// One element of a dialog box: what is built for it, and the data element it is given.
struct DialogElement {
    virtual ~DialogElement() = default;

    /// The name of the object built for it.
    std::string label;
    /// Whether the element's data element is handed to its interactive component.
    bool sendData = false;
    /// Its value is the identifier of the element's data element.
    GUIDSelectOverride idData;

    virtual ElementType DialogElementType() const = 0;
};

/// A row whose elements are built inside it.
struct HorizontalElement : DialogElement {
    platform::Ref<platform::SceneObject> horizontalPrefab;
    std::vector<std::shared_ptr<DialogElement>> elements;

    ElementType DialogElementType() const override { return ElementType::Horizontal; }
};

struct TextElement : DialogElement {
    /// The frame's default text template when unset.
    platform::Ref<platform::SceneObject> textTemplate;
    TranslationData text;

    ElementType DialogElementType() const override { return ElementType::Text; }
};

/// A picture, or any other template copied as it is.
struct PrefabElement : DialogElement {
    platform::Ref<platform::SceneObject> imagePrefab;

    ElementType DialogElementType() const override { return ElementType::PrefabObject; }
};

struct ButtonElement : DialogElement {
    /// The frame's default button template when unset.
    platform::Ref<platform::SceneObject> buttonTemplate;
    TranslationData buttonText;
    /// Fired in order on a click, after the element's data.
    std::vector<Selector> events;

    ElementType DialogElementType() const override { return ElementType::Button; }
};

} // namespace Tamboro::Tools
