/*
 * Registers the level status enum under a name nested in SaveManager, although the C++ type stands
 * on its own.
 */
#include "game/save/EActStatus.h"

#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void RegisterEActStatusTypes() {
    // UNKNOW is registered too, although it is never stored.
    platform::RegisterEnum<EActStatus>("Tamboro.ZibboGloomfen.SaveManager.EActStatus",
                                       {{"LOCKED", EActStatus::LOCKED},
                                        {"AVAILABLE", EActStatus::AVAILABLE},
                                        {"WIN", EActStatus::WIN},
                                        {"UNKNOW", EActStatus::UNKNOW}});
}

} // namespace Tamboro::ZibboGloomfen
