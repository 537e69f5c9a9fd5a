#pragma once

#include "platform/drawing/DrawBatch.h"
#include "platform/object/Behaviour.h"
#include "platform/object/EnabledList.h"

#include <string>
#include <vector>

namespace platform {

class CameraView;

/// Something drawn. Cameras draw their renderers by sorting layer, then order in layer, then
/// distance (the farther first); renderers that tie keep the order in which they were enabled.
class Renderer : public Behaviour {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    Renderer() = default;
    Renderer(const Renderer& other) = default;

    /// Its triangles for this camera, in world space; nothing when there is nothing to draw.
    virtual void Emit(DrawBatch& batch, const CameraView& view) const = 0;

    /// Every enabled renderer on an active object, in the order they were enabled.
    static const std::vector<Renderer*>& enabledRenderers();

    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<Renderer>::Slot _enabledSlot;
};

} // namespace platform
