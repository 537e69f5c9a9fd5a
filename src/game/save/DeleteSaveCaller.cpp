/*
 * Passes a button click on to the save-deleting singleton and registers that handler under the
 * name OnClick.
 */
#include "game/save/DeleteSaveCaller.h"

#include "game/TypeRegistrations.h"
#include "game/save/DeleteSave.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void DeleteSaveCaller::OnClick() {
    // Without an instance the click does nothing.
    if (DeleteSave* deleter = DeleteSave::Instance(); deleter != nullptr) {
        deleter->Delete();
    }
}

void RegisterDeleteSaveCallerTypes() {
    platform::RegisterClass<DeleteSaveCaller, platform::Behaviour>("Tamboro.Tools.DeleteSaveCaller")
        .Operation("OnClick", &DeleteSaveCaller::OnClick);
}

} // namespace Tamboro::Tools
