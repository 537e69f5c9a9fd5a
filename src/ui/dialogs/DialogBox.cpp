#include "ui/dialogs/DialogBox.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"
#include "ui/dialogs/PooledDialogBox.h"

namespace Tamboro::Tools {

void DialogBox::Show(DialogBox* dialogBox) {
    if (PooledDialogBox* pool = PooledDialogBox::Instance()) {
        pool->Show(dialogBox);
    }
}

void RegisterDialogBoxTypes() {
    platform::RegisterClass<DialogBox, ScriptableOverrideBase>("Tamboro.Tools.DialogBox")
        .Field("dialogBoxTemplate", &DialogBox::dialogBoxTemplate)
        .Field("elements", &DialogBox::elements);
}

} // namespace Tamboro::Tools
