#pragma once

#include "core/Poolable.h"
#include "core/Property/SortingLayerEnum.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

#include <cstdint>
#include <vector>

namespace platform {
class Renderer;
}

namespace Tamboro::Tools {

/// Keeps the drawing order of an object's pictures in step with one coordinate of its position,
/// so that objects further along the chosen direction are drawn over the others: every renderer
/// of the object and its descendants gets its own base order plus 100 steps a world unit, in one
/// sorting layer. Applied when enabled, then each frame the rounded position or the asked layer
/// changes; disabling puts the base orders back.
class LayerSorting : public platform::Behaviour {
public:
    enum class Direction {
        LeftToRight = 0,
        RightToLeft = 1,
        UpToDown = 2,
        DownToUp = 3,
        FrontToBack = 4,
        BackToFront = 5
    };

    struct SpriteOrderChild {
        platform::Ref<platform::Renderer> renderer;
        /// Its sorting order when it was recorded.
        std::int32_t order = 0;
    };

    /// Its id is the layer's place in the list of sorting layers.
    Property::SortingLayerEnum sortingLayer;
    Direction direction = Direction::LeftToRight;
    bool selfDestructAfterInit = false;
    std::vector<platform::Ref<platform::Renderer>> ignore;

    LayerSorting() = default;
    LayerSorting(const LayerSorting& other) = default;

    std::int32_t lastPosition() const { return _run->lastPosition; }
    const std::vector<SpriteOrderChild>& sprites() const { return _run->sprites; }
    std::int32_t newLayer() const { return _run->newLayer; }

    /// Applied by the next frame job run.
    void SetNewSortingLayer(int layer);
    /// The frame job; always asks to run again.
    bool Compute();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Running {
        std::int32_t lastPosition = 0;
        std::vector<SpriteOrderChild> sprites;
        std::int32_t newLayer = 0;
    };

    float GetOrder() const;
    float GetSign() const;
    std::int32_t Shift() const;
    void Apply();

    platform::RunState<Running> _run;
};

} // namespace Tamboro::Tools
