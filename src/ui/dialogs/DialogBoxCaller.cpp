/*
 * Gives scene data a named operation that shows one configured box; an unset reference reaches
 * PooledDialogBox::Show as null and is ignored there.
 */
#include "ui/dialogs/DialogBoxCaller.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void DialogBoxCaller::CallDialogBox() {
    DialogBox::Show(toCall.get());
}

namespace {
const auto registration =
    platform::RegisterClass<DialogBoxCaller, platform::Behaviour>("Tamboro.Tools.DialogBoxCaller")
        .Field("toCall", &DialogBoxCaller::toCall)
        .Operation("CallDialogBox", &DialogBoxCaller::CallDialogBox);
} // namespace

} // namespace Tamboro::Tools
