#include "ui/dialogs/DialogBoxCaller.h"

#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void DialogBoxCaller::CallDialogBox() {
    DialogBox::Show(toCall.get());
}

void RegisterDialogBoxCallerTypes() {
    platform::RegisterClass<DialogBoxCaller, platform::Behaviour>("Tamboro.Tools.DialogBoxCaller")
        .Field("toCall", &DialogBoxCaller::toCall)
        .Operation("CallDialogBox", &DialogBoxCaller::CallDialogBox);
}

} // namespace Tamboro::Tools
