/*
 * Registers the two clipping components by name, Mask deriving from RectMask2D and adding one
 * field.
 */
#include "platform/ui/Mask.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace platform {

void RegisterMaskTypes() {
    RegisterClass<RectMask2D, Behaviour>("RectMask2D");
    RegisterClass<Mask, RectMask2D>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
}

} // namespace platform
