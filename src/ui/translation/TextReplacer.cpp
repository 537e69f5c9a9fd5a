/*
 * Takes the replacement value from a dialog's string data element and registers the class.
 */
#include "ui/translation/TextReplacer.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/DialogBoxData.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void TextReplacer::OnInit(const std::shared_ptr<DialogBox_DataElement>& datas) {
    // Data elements of another type, or null, fail the cast and leave replaceBy as it was.
    if (auto text = std::dynamic_pointer_cast<DialogBox_StringData>(datas)) {
        replaceBy = text->text;
    }
}

void RegisterTextReplacerTypes() {
    platform::RegisterClass<TextReplacer, TextReplacerBase>("Tamboro.Tools.TextReplacer")
        .Field("replaceBy", &TextReplacer::replaceBy);
}

} // namespace Tamboro::Tools
