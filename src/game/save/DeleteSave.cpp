/*
 * Registers DeleteSave for reflection; Delete is virtual, so calling it through the member pointer
 * runs the derived override.
 */
#include "game/save/DeleteSave.h"

#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterDeleteSaveTypes() {
    platform::RegisterClass<DeleteSave, MonoSingletonBase>("Tamboro.Tools.DeleteSave")
        .Operation("Delete", &DeleteSave::Delete);
}

} // namespace Tamboro::Tools
