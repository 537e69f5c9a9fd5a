/*
 * Turns an object's position into a sorting order shift and adds it to the recorded base order of
 * its renderers. OnEnable records those base orders, applies the first shift and hands Compute to
 * the coroutine holder; Compute then applies again only when something changed. Apply reads the
 * layer and shift from shared state, so both must be stored before it is called. OnDisable stops
 * the job and writes the base orders back.
 */
#include "geometry/LayerSorting.h"

#include "core/CoroutineHolder.h"
#include "core/GameActions.h"
#include "geometry/TypeRegistrations.h"
#include "platform/drawing/Renderer.h"
#include "platform/drawing/SortingLayer.h"
#include "platform/object/Transform.h"
#include "platform/reflection/ClassRegistry.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Tamboro::Tools {

// Opposite directions share a coordinate here; GetSign alone tells them apart.
float LayerSorting::GetOrder() const {
    const glm::vec3 position = transform().position();
    switch (direction) {
    case Direction::LeftToRight:
    case Direction::RightToLeft:
        return position.x;
    case Direction::UpToDown:
    case Direction::DownToUp:
        return position.y;
    case Direction::FrontToBack:
    case Direction::BackToFront:
        return -position.z;
    }
    return 0.0f;
}

float LayerSorting::GetSign() const {
    switch (direction) {
    case Direction::LeftToRight:
    case Direction::UpToDown:
    case Direction::FrontToBack:
        return 1.0f;
    case Direction::RightToLeft:
    case Direction::DownToUp:
    case Direction::BackToFront:
        return -1.0f;
    }
    return 0.0f;
}

// Halves go to the even neighbour, as the default rounding mode does.
std::int32_t LayerSorting::Shift() const {
    // An x of 1.234 gives 123 for LeftToRight and -123 for RightToLeft. A direction outside the
    // enum has sign 0 and so no shift.
    const float steps = GetOrder() * 100.0f;
    return static_cast<std::int32_t>(GetSign() * std::nearbyint(steps));
}

void LayerSorting::Apply() {
    const std::string& layer = platform::SortingLayer::IDToName(sortingLayer.id);
    for (const SpriteOrderChild& sprite : _run->sprites) {
        if (platform::Renderer* renderer = sprite.renderer.get()) {
            // Built from the recorded order, not the renderer's current one, so applying
            // repeatedly does not add shifts up.
            renderer->sortingOrder = sprite.order + _run->lastPosition;
            renderer->sortingLayerName = layer;
        }
    }
}

void LayerSorting::OnEnable() {
    _run->sprites.clear();
    // Drops a layer asked for while disabled: the component starts again from its own
    // sortingLayer.
    _run->newLayer = sortingLayer.id;
    _run->lastPosition = Shift();
    // The list is gathered only here, so a renderer added to the hierarchy later is left out until
    // the next enabling. Base orders must be read before Apply overwrites them.
    for (platform::Renderer* renderer :
         GameActions::GetComponentsHierarchy<platform::Renderer>(&sceneObject())) {
        if (std::find(ignore.begin(), ignore.end(), renderer) == ignore.end()) {
            _run->sprites.push_back({renderer, renderer->sortingOrder});
        }
    }
    Apply();
    if (selfDestructAfterInit) {
        // Nothing to put back when it goes: the orders it set are the point.
        _run->sprites.clear();
        platform::Destroy(this);
        return;
    }
    CoroutineHolder::HoldPoolable(Poolable::Of<&LayerSorting::Compute>(this));
}

// The base orders come back, so the next enabling records them and not the shifted ones: an
// object shown, hidden and shown again (a ghost) does not add its shifts up.
void LayerSorting::OnDisable() {
    // Names the same method and object as the job held in OnEnable. It goes first, before the
    // orders are put back.
    CoroutineHolder::ReleasePoolable(Poolable::Of<&LayerSorting::Compute>(this));
    for (const SpriteOrderChild& sprite : _run->sprites) {
        if (platform::Renderer* renderer = sprite.renderer.get()) {
            // Only the order is restored; the renderer keeps the sorting layer it was given.
            renderer->sortingOrder = sprite.order;
        }
    }
}

void LayerSorting::OnDestroy() {
    CoroutineHolder::ReleasePoolable(Poolable::Of<&LayerSorting::Compute>(this));
}

// Of several calls before the job runs, the last one counts.
void LayerSorting::SetNewSortingLayer(int layer) {
    _run->newLayer = layer;
}

bool LayerSorting::Compute() {
    const std::int32_t shift = Shift();
    // Compares rounded steps, so moving from 1.234 to 1.2341 along the axis stays at 123 and
    // touches no renderer.
    if (shift == _run->lastPosition && _run->newLayer == sortingLayer.id) {
        return true;
    }
    sortingLayer.id = _run->newLayer;
    _run->lastPosition = shift;
    Apply();
    return true;
}

void RegisterLayerSortingTypes() {
    platform::RegisterEnum<LayerSorting::Direction>("Tamboro.Tools.LayerSorting.Direction",
                                                    {{"LeftToRight", LayerSorting::Direction::LeftToRight},
                                                     {"RightToLeft", LayerSorting::Direction::RightToLeft},
                                                     {"UpToDown", LayerSorting::Direction::UpToDown},
                                                     {"DownToUp", LayerSorting::Direction::DownToUp},
                                                     {"FrontToBack", LayerSorting::Direction::FrontToBack},
                                                     {"BackToFront", LayerSorting::Direction::BackToFront}});
    // The running state is not registered; OnEnable fills all of it afresh.
    platform::RegisterClass<LayerSorting, platform::Behaviour>("Tamboro.Tools.LayerSorting")
        .Field("sortingLayer", &LayerSorting::sortingLayer)
        .Field("direction", &LayerSorting::direction)
        .Field("selfDestructAfterInit", &LayerSorting::selfDestructAfterInit)
        .Field("ignore", &LayerSorting::ignore)
        .Operation("SetNewSortingLayer", &LayerSorting::SetNewSortingLayer);
}

} // namespace Tamboro::Tools
