#include "platform/drawing/Renderer.h"

#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

} // namespace

const std::vector<Renderer*>& Renderer::enabledRenderers() {
    return liveRenderers();
}

void Renderer::OnEnable() {
    liveRenderers().push_back(this);
}

void Renderer::OnDisable() {
    auto& renderers = liveRenderers();
    renderers.erase(std::remove(renderers.begin(), renderers.end(), this), renderers.end());
}

const auto registration = RegisterClass<Renderer, Behaviour>("Renderer")
                              .Field("sortingLayerName", &Renderer::sortingLayerName)
                              .Field("sortingOrder", &Renderer::sortingOrder);

} // namespace platform
