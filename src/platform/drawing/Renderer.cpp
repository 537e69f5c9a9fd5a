/*
 * Keeps the shared list of enabled renderers, which each one joins in OnEnable and leaves in
 * OnDisable through its stored slot, and registers the sorting fields for reflection.
 */
#include "platform/drawing/Renderer.h"

#include "platform/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace platform {
namespace {

EnabledList<Renderer>& liveRenderers() {
    // Made on first use, so it exists before any renderer joins.
    static EnabledList<Renderer> renderers;
    return renderers;
}

} // namespace

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    return liveRenderers().members();
}

void Renderer::OnEnable() {
    liveRenderers().Add(this, _enabledSlot);
}

void Renderer::OnDisable() {
    liveRenderers().Remove(_enabledSlot);
}

void RegisterRendererTypes() {
    RegisterClass<Renderer, Behaviour>("Renderer")
        .Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder);
}

} // namespace platform
