#pragma once

#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "ui/dialogs/DialogBox.h"

namespace Tamboro::Tools {

/// Shows a dialog box from a button or an event of the scene data.
class DialogBoxCaller : public platform::Behaviour {
public:
    platform::Ref<DialogBox> toCall;

    DialogBoxCaller() = default;
    DialogBoxCaller(const DialogBoxCaller& other) = default;

    void CallDialogBox();
};

} // namespace Tamboro::Tools
