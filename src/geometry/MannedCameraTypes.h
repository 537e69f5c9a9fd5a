#pragma once

#include "platform/reflection/ClassRegistry.h"

#include <string>

namespace Tamboro::Tools {

/// Names to data what both manned cameras have alike, under the camera's own dotted name: the
/// input kind, the target record and the fields of their shared base. The class goes on with
/// its own fields from what this returns.
template <class Camera, class Base>
platform::ClassBuilder<Camera, Base> RegisterMannedCamera(const std::string& name) {
    platform::RegisterEnum<typename Camera::InputType>(
        name + ".InputType", {{"Pointer", Camera::InputType::Pointer}, {"Data", Camera::InputType::Data}});
    platform::RegisterRecord<typename Camera::Tuple>(name + ".Tuple")
        .Field("target", &Camera::Tuple::target)
        .Field("delimitor", &Camera::Tuple::delimitor);
    auto builder = platform::RegisterClass<Camera, Base>(name);
    builder.Field("targets", &Camera::targets)
        .Field("selectedIndex", &Camera::selectedIndex)
        .Field("distance", &Camera::distance)
        .Field("defaultDistance", &Camera::defaultDistance)
        .Field("sensibility", &Camera::sensibility)
        .Field("inputType", &Camera::inputType)
        .Field("useTranslation", &Camera::useTranslation)
        .Field("speedTranslation", &Camera::speedTranslation)
        .Field("speedDistanceTranslation", &Camera::speedDistanceTranslation)
        .Field("reverseAxisTranslation", &Camera::reverseAxisTranslation)
        .Field("useRotation", &Camera::useRotation)
        .Field("speedRotation", &Camera::speedRotation)
        .Field("speedDistanceRotation", &Camera::speedDistanceRotation)
        .Field("reverseAxisRotation", &Camera::reverseAxisRotation)
        .Field("rotationValues", &Camera::rotationValues)
        .Field("translationValues", &Camera::translationValues)
        .Field("started", &Camera::started)
        .Field("inputAxis", &Camera::inputAxis)
        .Field("controlled", &Camera::controlled)
        .Field("lastSelected", &Camera::lastSelected)
        .Field("lastInput", &Camera::lastInput)
        .Operation("InputDistance", &Camera::InputDistance)
        .Operation("SetPause", &Camera::SetPause);
    return builder;
}

} // namespace Tamboro::Tools
