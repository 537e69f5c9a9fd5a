/*
 * Registers both mask components by name during static initialisation, RectMask2D first as the
 * base of Mask.
 */
#include "platform/ui/Mask.h"

#include "platform/reflection/ClassRegistry.h"

namespace platform {

const auto rectMaskRegistration = RegisterClass<RectMask2D, Behaviour>("RectMask2D");
const auto registration =
    RegisterClass<Mask, RectMask2D>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

} // namespace platform
