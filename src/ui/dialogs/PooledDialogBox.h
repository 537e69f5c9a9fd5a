#pragma once

#include "core/MonoSingleton.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"
#include "ui/dialogs/DialogBox.h"
#include "ui/dialogs/DialogBoxTemplate.h"

#include <map>

namespace Tamboro::Tools {

/// Builds each dialog box once, as a child of itself, and shows one copy of it at a time.
class PooledDialogBox : public MonoSingleton<PooledDialogBox> {
public:
    PooledDialogBox() = default;
    PooledDialogBox(const PooledDialogBox& other) = default;

    /// Builds the box when it has no frame yet (or its frame was freed with a scene), then shows
    /// it; a box already shown stays as it is, with a warning.
    void Show(DialogBox* toShow);

    /// The frame built for the box, or null.
    DialogBoxTemplate* FrameOf(const DialogBox* box) const;

private:
    platform::RunState<std::map<const DialogBox*, platform::Ref<DialogBoxTemplate>>> _dialogBoxes;
};

} // namespace Tamboro::Tools
