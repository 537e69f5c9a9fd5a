#include "ui/translation/TextReplacer.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/dialogs/DialogBoxEventData.h"

namespace Tamboro::Tools {

void TextReplacer::OnInit(const std::shared_ptr<DialogBox_DataElement>& datas) {
    if (const auto* text = dynamic_cast<const DialogBox_StringData*>(datas.get())) {
        ReplaceBy(text->text);
    }
}

namespace {
const auto registration =
    platform::RegisterClass<TextReplacer, TextReplacerBase>("Tamboro.Tools.TextReplacer")
        .Field("replaceBy", &TextReplacer::replaceBy);
} // namespace

} // namespace Tamboro::Tools
