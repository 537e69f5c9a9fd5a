/*
 * Each update subtracts what an orthographic camera shows from the scenery's size and writes the
 * rest into a Delimitor as its pan bounds, dropping the margins on an axis with no room. Without a
 * delimitor or an orthographic camera the bounds stay as they were.
 */
#include "game/camera/SceneryBounds.h"

#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void SceneryBounds::Update() {
    Delimitor* bounds = delimitor.get();
    const platform::Camera* camera = view.get();
    if (bounds == nullptr || camera == nullptr || !camera->orthographic) {
        return;
    }
    const float shownHeight = 2.0f * camera->orthographicSize;
    const float shownWidth = shownHeight * camera->aspect();
    // Less than a thousandth of a unit is a window fitted to the scenery, not room to pan.
    constexpr float Fitted = 0.001f;
    const float spareX = width - shownWidth > Fitted ? width - shownWidth : 0.0f;
    const float spareY = height - shownHeight > Fitted ? height - shownHeight : 0.0f;
    // With width 20, orthographicSize 5 and aspect 1.6, 16 units are shown, so spareX is 4 and x
    // starts at -2.
    bounds->bounds = {-spareX / 2.0f, -spareY / 2.0f, spareX, spareY};
    // Must come before limits is overwritten below, or zeros could be kept as the margins.
    if (!_margins->has_value()) {
        *_margins = bounds->limits;
    }
    const glm::vec4& margins = **_margins;
    bounds->limits = {spareX > 0.0f ? margins.x : 0.0f, spareY > 0.0f ? margins.y : 0.0f,
                      spareX > 0.0f ? margins.z : 0.0f, spareY > 0.0f ? margins.w : 0.0f};
}

void RegisterSceneryBoundsTypes() {
    platform::RegisterClass<SceneryBounds, platform::Behaviour>("Tamboro.ZibboGloomfen.SceneryBounds")
        .Field("delimitor", &SceneryBounds::delimitor)
        .Field("view", &SceneryBounds::view)
        .Field("width", &SceneryBounds::width)
        .Field("height", &SceneryBounds::height);
}

} // namespace Tamboro::ZibboGloomfen
