/*
 * Recomputes the camera's half height from the window's shape in LateUpdate, so a resized window
 * is followed without an event.
 */
#include "game/camera/FitWidth.h"

#include "game/TypeRegistrations.h"
#include "platform/drawing/Camera.h"
#include "platform/drawing/Screen.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void RegisterFitWidthTypes() {
    platform::RegisterClass<FitWidth, platform::Behaviour>("Tamboro.ZibboGloomfen.FitWidth")
        .Field("width", &FitWidth::width)
        .Field("orthographicSize", &FitWidth::orthographicSize);
}

float FitWidth::SizeFor(float aspect) const {
    // With the defaults an aspect of 1 needs 6.75 / 1 = 6.75, more than 5.4, and gets it; an
    // aspect of 1.5 needs 4.5 and keeps 5.4.
    return aspect > 0.0f ? std::max(orthographicSize, width * 0.5f / aspect) : orthographicSize;
}

void FitWidth::LateUpdate() {
    auto* camera = sceneObject().GetComponent<platform::Camera>();
    const int height = platform::Screen::height();
    // A height of 0 would divide by zero, so the size is left alone.
    if (camera == nullptr || height <= 0) {
        return;
    }
    camera->orthographicSize =
        SizeFor(static_cast<float>(platform::Screen::width()) / static_cast<float>(height));
}

} // namespace Tamboro::ZibboGloomfen
