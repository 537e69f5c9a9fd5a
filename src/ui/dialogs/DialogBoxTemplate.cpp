#include "ui/dialogs/DialogBoxTemplate.h"

#include "core/GameActions.h"
#include "platform/log/Log.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/Canvas.h"
#include "ui/IDialogButton.h"
#include "ui/TypeRegistrations.h"
#include "ui/dialogs/DialogBox.h"
#include "ui/dialogs/DialogBoxEventData.h"
#include "ui/dialogs/ReturnHome.h"
#include "ui/translation/Translation.h"

namespace Tamboro::Tools {

bool DialogBoxTemplate::IsActive() const {
    return sceneObject().activeInHierarchy();
}

void DialogBoxTemplate::IsActive(bool value) {
    sceneObject().SetActive(value);
    // The move happens for both values of the flag. With four children under the parent the index
    // is 3, the last place; a frame without a parent has no siblings to pass.
    if (sceneObject().parent() != nullptr) {
        sceneObject().SetSiblingIndex(static_cast<int>(sceneObject().parent()->children().size()) - 1);
    }
}

void DialogBoxTemplate::Initialize(DialogBox& toInstanciate) {
    currentTransform = contentTransform.get();
    if (auto* canvas = GameActions::GetComponentHierarchy<platform::Canvas>(&sceneObject())) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = SortingOrder;
    }
    InitElements(toInstanciate.elements);
    // PooledDialogBox::Show tests IsActive right after this call and would take a frame left
    // active for a box already on screen, so the build ends hidden.
    IsActive(false);
}

void DialogBoxTemplate::InitElements(const std::vector<std::shared_ptr<DialogElement>>& elements) {
    for (const auto& element : elements) {
        if (element == nullptr) {
            continue;
        }
        switch (element->DialogElementType()) {
        case ElementType::Horizontal:
            // The static casts rely on DialogElementType matching the record's real type; a record
            // that returned another type's value would be read as the wrong struct.
            InitHorizontal(std::static_pointer_cast<HorizontalElement>(element));
            break;
        case ElementType::Text:
            InitText(std::static_pointer_cast<TextElement>(element));
            break;
        case ElementType::PrefabObject:
            InitPrefabObject(std::static_pointer_cast<PrefabElement>(element));
            break;
        case ElementType::Button:
            InitButton(std::static_pointer_cast<ButtonElement>(element));
            break;
        case ElementType::None:
            break;
        }
    }
}

// The copy's name is left to the callers: text, prefab and button builders set it to the label,
// while a row keeps the one it was created with.
platform::SceneObject* DialogBoxTemplate::Build(const platform::SceneObject* from,
                                                const DialogElement& element) {
    if (from == nullptr || !currentTransform) {
        platform::Log::Error("The dialog box " + sceneObject().name() + " cannot build \"" + element.label +
                             "\": it has no template or no place for it");
        return nullptr;
    }
    return platform::Instantiate(*from, &currentTransform->sceneObject().transform());
}

void DialogBoxTemplate::InitHorizontal(const std::shared_ptr<HorizontalElement>& element) {
    platform::SceneObject* row = Build(element->horizontalPrefab.get(), *element);
    // When the row cannot be built, its whole subtree is left out, and the elements after it still
    // go to the current rectangle.
    if (row == nullptr) {
        return;
    }
    // The parent is saved, replaced by the row and put back. With content C holding row R and then
    // a text T, R's elements go under R and T goes under C; without the last step T would land
    // inside R. Each nested call keeps its own outer, so rows can be nested.
    platform::RectTransform* outer = currentTransform.get();
    currentTransform = &platform::RectTransform::Ensure(row->transform());
    InitElements(element->elements);
    currentTransform = outer;
}

void DialogBoxTemplate::InitText(const std::shared_ptr<TextElement>& element) {
    // The element's own template wins over the frame's default. With neither set, Build gets null,
    // logs it, and the element is skipped.
    const platform::SceneObject* from =
        element->textTemplate ? element->textTemplate.get() : defaultTextTemplate.get();
    platform::SceneObject* text = Build(from, *element);
    if (text == nullptr) {
        return;
    }
    text->SetName(element->label);
    InitData(*text, element, nullptr);
    Translate(*text, element->text);
}

void DialogBoxTemplate::InitPrefabObject(const std::shared_ptr<PrefabElement>& element) {
    platform::SceneObject* picture = Build(element->imagePrefab.get(), *element);
    if (picture == nullptr) {
        return;
    }
    picture->SetName(element->label);
    InitData(*picture, element, nullptr);
}

void DialogBoxTemplate::InitButton(const std::shared_ptr<ButtonElement>& element) {
    const platform::SceneObject* from =
        element->buttonTemplate ? element->buttonTemplate.get() : defaultButtonTemplate.get();
    platform::SceneObject* copy = Build(from, *element);
    if (copy == nullptr) {
        return;
    }
    copy->SetName(element->label);
    platform::Button* button = GameActions::GetComponentHierarchy<platform::Button>(copy);
    // Runs before the listener below is added, so the data's click handling is registered ahead of
    // the element's own events.
    InitData(*copy, element, button);
    // A copy without a Button is still built, named and translated; its events are just never
    // bound.
    if (button != nullptr) {
        // The record lives in the box's asset, which the store keeps while the engine runs.
        button->onClick.AddListener([element] {
            for (Selector& selector : element->events) {
                selector.Fire();
            }
        });
    }
    Translate(*copy, element->buttonText);
}

void DialogBoxTemplate::Translate(platform::SceneObject& obj, const TranslationData& text) {
    auto* translation = GameActions::GetComponentHierarchy<Translation>(&obj);
    if (translation == nullptr) {
        return;
    }
    translation->translations = text.reference;
    translation->category = text.category;
    translation->entry = text.entry;
    // Comes last, so that the component is enabled again with all three fields already replaced.
    translation->Reenable();
}

void DialogBoxTemplate::InitData(platform::SceneObject& obj, const std::shared_ptr<DialogElement>& element,
                                 platform::Button* button) {
    IDialogButton* interactive = GameActions::GetComponentHierarchy<IDialogButton>(&obj);
    const std::shared_ptr<DialogBox_DataElement> data = DialogBoxEventData::Find(element->idData.value);
    // sendData limits only what the component is given. With selector data and sendData false,
    // OnInit and OnClick receive null, yet a click still fires the data's triggers.
    const std::shared_ptr<DialogBox_DataElement> sent = element->sendData ? data : nullptr;
    if (interactive != nullptr) {
        interactive->OnInit(sent);
    }
    // Text and prefab elements pass no button and end here, after OnInit.
    if (button == nullptr) {
        return;
    }
    // The component is held by its handle: it may be destroyed before the click.
    const platform::Ref<platform::Object> held(dynamic_cast<platform::Object*>(interactive));
    // A handle too, because the listener may run after the frame is gone; it is tested before use.
    const platform::Ref<DialogBoxTemplate> frame(this);
    button->onClick.AddListener([data, sent, held, frame] {
        // The handle stores the Object side of the component, so the interface is cast back at
        // each click; a destroyed or absent component gives null.
        auto* live = dynamic_cast<IDialogButton*>(held.get());
        // Selector data fires its triggers; without it, and without a live component, the click
        // goes to the frame's ReturnHome if there is one. A live component gets OnClick in either
        // case, after the triggers when both exist.
        if (auto selectors = std::dynamic_pointer_cast<DialogBox_SelectorData>(data)) {
            selectors->FireAll();
        } else if (live == nullptr && frame) {
            if (auto* closer =
                    GameActions::GetComponentHierarchy<ZibboPub::ReturnHome>(&frame->sceneObject())) {
                closer->OnTouch();
            }
        }
        if (live != nullptr) {
            live->OnClick(sent);
        }
    });
}

void RegisterDialogBoxTemplateTypes() {
    platform::RegisterClass<DialogBoxTemplate, platform::Behaviour>("Tamboro.Tools.DialogBoxTemplate")
        .Field("contentTransform", &DialogBoxTemplate::contentTransform)
        .Field("defaultButtonTemplate", &DialogBoxTemplate::defaultButtonTemplate)
        .Field("defaultTextTemplate", &DialogBoxTemplate::defaultTextTemplate)
        .Field("currentTransform", &DialogBoxTemplate::currentTransform);
}

} // namespace Tamboro::Tools
