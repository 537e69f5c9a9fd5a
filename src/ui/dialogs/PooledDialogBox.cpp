/*
 * Shows dialog boxes through frames that are built on first request and kept in a map keyed by the
 * box's address. Show finds or builds the frame, then activates it unless it is already active. A
 * failed build is logged and leaves the map untouched, so the next request tries again.
 */
#include "ui/dialogs/PooledDialogBox.h"

#include "platform/log/Log.h"
#include "platform/object/Instantiate.h"
#include "platform/reflection/ClassRegistry.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

DialogBoxTemplate* PooledDialogBox::FrameOf(const DialogBox* box) const {
    const auto found = _dialogBoxes->find(box);
    // A box that was never built and a box whose frame has been freed both give null, which makes
    // Show build the frame and overwrite any stale entry.
    return found == _dialogBoxes->end() ? nullptr : found->second.get();
}

void PooledDialogBox::Show(DialogBox* toShow) {
    if (toShow == nullptr) {
        return;
    }
    DialogBoxTemplate* frame = FrameOf(toShow);
    if (frame == nullptr) {
        const platform::SceneObject* from = toShow->dialogBoxTemplate.get();
        platform::SceneObject* copy = from != nullptr ? platform::Instantiate(*from, &transform()) : nullptr;
        frame = copy != nullptr ? copy->GetComponent<DialogBoxTemplate>() : nullptr;
        if (frame == nullptr) {
            platform::Log::Error("The dialog box " + toShow->name() +
                                 " has no frame template with a DialogBoxTemplate");
            // The template was copied but carries no DialogBoxTemplate; the useless copy is
            // destroyed so that it does not stay behind as a child.
            if (copy != nullptr) {
                platform::Destroy(copy);
            }
            return;
        }
        (*_dialogBoxes)[toShow] = frame;
        frame->Initialize(*toShow);
    }
    if (frame->IsActive()) {
        platform::Log::Warning("Multiple instance of the same dialogBox is not yet supported !\nExiting");
        return;
    }
    frame->IsActive(true);
}

void RegisterPooledDialogBoxTypes() {
    platform::RegisterClass<PooledDialogBox, MonoSingletonBase>("Tamboro.Tools.PooledDialogBox");
}

} // namespace Tamboro::Tools
