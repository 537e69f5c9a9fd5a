/*
 * Passes a request to show a box to the pool's instance and registers the box's data fields under
 * string names; without a pool the request does nothing.
 */
#include "ui/dialogs/DialogBox.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/dialogs/PooledDialogBox.h"

namespace Tamboro::Tools {

void DialogBox::Show(DialogBox* dialogBox) {
    if (PooledDialogBox* pool = PooledDialogBox::Instance()) {
        pool->Show(dialogBox);
    }
}

namespace {
const auto registration =
    platform::RegisterClass<DialogBox, ScriptableOverrideBase>("Tamboro.Tools.DialogBox")
        .Field("dialogBoxTemplate", &DialogBox::dialogBoxTemplate)
        .Field("elements", &DialogBox::elements);
} // namespace

} // namespace Tamboro::Tools
