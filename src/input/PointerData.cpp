/*
 * Builds the record of one pointer event, whose kind, position and pointer are fixed from then on
 * while hit and ray are set later, and registers the names of the event kinds.
 */
#include "input/PointerData.h"

#include "input/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

PointerData::PointerData(glm::vec2 pointerPos, TypeEvent type, std::int32_t idPointer)
    : _type(type), _pointerPos(pointerPos), _idPointer(idPointer) {
    // Set explicitly, so the record does not depend on the platform ray's own default direction.
    _ray.direction = glm::vec3(0.0f);
}

namespace {

using TypeEvent = PointerData::TypeEvent;
} // namespace

void RegisterPointerDataTypes() {
    // A new event kind needs its own pair here.
    platform::RegisterEnum<TypeEvent>("Tamboro.Tools.PointerData.TypeEvent",
                                      {{"Release", TypeEvent::Release},
                                       {"Drag", TypeEvent::Drag},
                                       {"Stay", TypeEvent::Stay},
                                       {"Press", TypeEvent::Press},
                                       {"ForcePress", TypeEvent::ForcePress},
                                       {"Cancel", TypeEvent::Cancel}});
}

} // namespace Tamboro::Tools
