#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/dialogs/DialogElement.h"

#include <memory>
#include <vector>

namespace Tamboro::Tools {

class DialogBox;

/// The frame of a dialog box: it builds the box's elements into its content rectangle, rows
/// inside rows, once, and is shown and hidden as a whole.
class DialogBoxTemplate : public platform::Behaviour {
public:
    /// Dialog boxes draw under every pop-up.
    static constexpr int SortingOrder = 1000;

    platform::Ref<platform::RectTransform> contentTransform;
    platform::Ref<platform::SceneObject> defaultButtonTemplate;
    platform::Ref<platform::SceneObject> defaultTextTemplate;
    /// Where the next built element goes.
    platform::Ref<platform::RectTransform> currentTransform;

    DialogBoxTemplate() = default;
    DialogBoxTemplate(const DialogBoxTemplate& other) = default;

    bool IsActive() const;
    /// Shows or hides the frame; shown, it moves to the last place among its siblings, above them.
    void IsActive(bool value);

    void Initialize(DialogBox& toInstanciate);
    void InitElements(const std::vector<std::shared_ptr<DialogElement>>& elements);
    void InitHorizontal(const std::shared_ptr<HorizontalElement>& element);
    void InitText(const std::shared_ptr<TextElement>& element);
    void InitPrefabObject(const std::shared_ptr<PrefabElement>& element);
    void InitButton(const std::shared_ptr<ButtonElement>& element);
    /// Hands the element's data to the interactive component found from `obj`, and binds a
    /// button's click to the data's triggers, the frame's closer or the component.
    void InitData(platform::SceneObject& obj, const std::shared_ptr<DialogElement>& element,
                  platform::Button* button);

private:
    /// A copy of the template under the current rectangle, named after the element; null (logged)
    /// without a template or a place.
    platform::SceneObject* Build(const platform::SceneObject* from, const DialogElement& element);
    static void Translate(platform::SceneObject& obj, const TranslationData& text);
};

} // namespace Tamboro::Tools
