/*
 * Describes the element records to the class registry during static initialisation. The strings
 * are separate from the C++ names, so renaming a member leaves the registered name as it was.
 * Initialisers in one file run from top to bottom, which puts DialogElement ahead of the records
 * that name it as their base.
 */
#include "ui/dialogs/DialogElement.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {
// A new ElementType value needs an entry here and a case in DialogBoxTemplate::InitElements, whose
// switch has no default and would build nothing for it.
const auto typeRegistration = platform::RegisterEnum<ElementType>(
    "Tamboro.Tools.DialogElement.ElementType", {{"None", ElementType::None},
                                                {"Horizontal", ElementType::Horizontal},
                                                {"Text", ElementType::Text},
                                                {"PrefabObject", ElementType::PrefabObject},
                                                {"Button", ElementType::Button}});
const auto elementRegistration = platform::RegisterRecord<DialogElement>("Tamboro.Tools.DialogElement")
                                     .Field("label", &DialogElement::label)
                                     .Field("sendData", &DialogElement::sendData)
                                     .Field("idData", &DialogElement::idData);
// The list holds pointers to the base record, so a row can contain any element type, other rows
// included.
const auto horizontalRegistration =
    platform::RegisterRecord<HorizontalElement, DialogElement>("Tamboro.Tools.HorizontalElement")
        .Field("horizontalPrefab", &HorizontalElement::horizontalPrefab)
        .Field("elements", &HorizontalElement::elements);
const auto textRegistration =
    platform::RegisterRecord<TextElement, DialogElement>("Tamboro.Tools.TextElement")
        .Field("textTemplate", &TextElement::textTemplate)
        .Field("text", &TextElement::text);
const auto prefabRegistration =
    platform::RegisterRecord<PrefabElement, DialogElement>("Tamboro.Tools.PrefabElement")
        .Field("imagePrefab", &PrefabElement::imagePrefab);
const auto buttonRegistration =
    platform::RegisterRecord<ButtonElement, DialogElement>("Tamboro.Tools.ButtonElement")
        .Field("buttonTemplate", &ButtonElement::buttonTemplate)
        .Field("buttonText", &ButtonElement::buttonText)
        .Field("events", &ButtonElement::events);
} // namespace
} // namespace Tamboro::Tools
