/*
 * Registers the dialog element enum and its record types with the class registry, pairing each
 * string name with a C++ enumerator or member.
 */
#include "ui/dialogs/DialogElement.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void RegisterDialogElementTypes() {
    // The strings are written out separately from the enumerators, so renaming an enumerator
    // leaves its registered name as it was, and a new enumerator has no registered name until a
    // pair is added here.
    platform::RegisterEnum<ElementType>("Tamboro.Tools.DialogElement.ElementType",
                                        {{"None", ElementType::None},
                                         {"Horizontal", ElementType::Horizontal},
                                         {"Text", ElementType::Text},
                                         {"PrefabObject", ElementType::PrefabObject},
                                         {"Button", ElementType::Button}});
    // The fields that elements share are registered once, here; the four records below name
    // DialogElement as their base instead of listing these fields again.
    platform::RegisterRecord<DialogElement>("Tamboro.Tools.DialogElement")
        .Field("label", &DialogElement::label)
        .Field("sendData", &DialogElement::sendData)
        .Field("idData", &DialogElement::idData);
    // The row's elements are pointers to the base type, so a row can hold another row.
    platform::RegisterRecord<HorizontalElement, DialogElement>("Tamboro.Tools.HorizontalElement")
        .Field("horizontalPrefab", &HorizontalElement::horizontalPrefab)
        .Field("elements", &HorizontalElement::elements);
    platform::RegisterRecord<TextElement, DialogElement>("Tamboro.Tools.TextElement")
        .Field("textTemplate", &TextElement::textTemplate)
        .Field("text", &TextElement::text);
    platform::RegisterRecord<PrefabElement, DialogElement>("Tamboro.Tools.PrefabElement")
        .Field("imagePrefab", &PrefabElement::imagePrefab);
    platform::RegisterRecord<ButtonElement, DialogElement>("Tamboro.Tools.ButtonElement")
        .Field("buttonTemplate", &ButtonElement::buttonTemplate)
        .Field("buttonText", &ButtonElement::buttonText)
        .Field("events", &ButtonElement::events);
}

} // namespace Tamboro::Tools
