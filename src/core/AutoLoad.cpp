/*
 * Registers AutoLoad with its template list, so that assets can fill the list GetItem searches for
 * a singleton.
 */
#include "core/AutoLoad.h"

#include "core/MonoSingletonBase.h"
#include "core/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void RegisterAutoLoadTypes() {
    platform::RegisterClass<AutoLoad, ScriptableOverrideBase>("Tamboro.Tools.AutoLoad")
        .Field("resources", &AutoLoad::resources);
}

} // namespace Tamboro::Tools
