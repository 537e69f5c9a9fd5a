#include "game/camera/Delimitor.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

namespace {
const auto registration =
    platform::RegisterClass<Delimitor, Tools::Delimitor>("Tamboro.ZibboGloomfen.Delimitor");
} // namespace

} // namespace Tamboro::ZibboGloomfen
