/*
 * Registers the game's Delimitor by name, with the toolkit's Delimitor as its registered base.
 */
#include "game/camera/Delimitor.h"

#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void RegisterDelimitorTypes() {
    platform::RegisterClass<Delimitor, Tools::Delimitor>("Tamboro.ZibboGloomfen.Delimitor");
}

} // namespace Tamboro::ZibboGloomfen
