/*
 * Registers the act states as pairs of name and value, under a name nested in SaveManager.
 */
#include "game/save/EActStatus.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {
namespace {

// Each string repeats its enumerator's spelling, UNKNOW included, so renaming an enumerator alone
// leaves the registered name unchanged.
const auto registration = platform::RegisterEnum<EActStatus>("Tamboro.ZibboGloomfen.SaveManager.EActStatus",
                                                             {{"LOCKED", EActStatus::LOCKED},
                                                              {"AVAILABLE", EActStatus::AVAILABLE},
                                                              {"WIN", EActStatus::WIN},
                                                              {"UNKNOW", EActStatus::UNKNOW}});

} // namespace
} // namespace Tamboro::ZibboGloomfen
