/*
 * Registers DeleteSave under its base MonoSingletonBase and exposes Delete as a named operation.
 */
#include "game/save/DeleteSave.h"

#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {

const auto registration = platform::RegisterClass<DeleteSave, MonoSingletonBase>("Tamboro.Tools.DeleteSave")
                              .Operation("Delete", &DeleteSave::Delete);

} // namespace
} // namespace Tamboro::Tools
