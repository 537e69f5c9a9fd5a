#include "ui/dialogs/DialogBoxEventData.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void DialogBox_SelectorData::FireAll() {
    for (Selector& trigger : triggers) {
        trigger.Fire();
    }
}

std::shared_ptr<DialogBox_DataElement> DialogBoxEventData::GetData(const std::string& identifier) const {
    for (const auto& element : elements) {
        // Null entries are skipped, and among duplicates the earliest wins: with labels A, B, B, a
        // search for B returns the second entry.
        if (element != nullptr && element->label.value == identifier) {
            return element;
        }
    }
    return nullptr;
}

std::shared_ptr<DialogBox_DataElement> DialogBoxEventData::Find(const std::string& identifier) {
    const DialogBoxEventData* table = GetDefaultData();
    // No default table and no matching element look the same to the caller: both give null.
    return table != nullptr ? table->GetData(identifier) : nullptr;
}

void RegisterDialogBoxEventDataTypes() {
    platform::RegisterRecord<DialogBox_DataElement>("Tamboro.Tools.DialogBox_DataElement")
        .Field("label", &DialogBox_DataElement::label);
    platform::RegisterRecord<DialogBox_StringData, DialogBox_DataElement>(
        "Tamboro.Tools.DialogBox_StringData")
        .Field("text", &DialogBox_StringData::text);
    platform::RegisterRecord<DialogBox_SelectorData, DialogBox_DataElement>(
        "Tamboro.Tools.DialogBox_SelectorData")
        .Field("triggers", &DialogBox_SelectorData::triggers);
    platform::RegisterClass<DialogBoxEventData, ScriptableOverrideBase>("Tamboro.Tools.DialogBoxEventData")
        .Field("elements", &DialogBoxEventData::elements);
}

} // namespace Tamboro::Tools
