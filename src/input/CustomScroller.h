#pragma once

#include "platform/data/SceneEvent.h"
#include "platform/ui/ScrollRect.h"

#include <functional>

namespace Tamboro::Tools {

/// A scroll view that reports its drags and presses as event lists, and whose running drag is cut
/// short at its next movement when `shouldDrag` is cleared (the platform's end of that drag sets
/// it back).
class CustomScroller : public platform::ScrollRect,
                       public platform::IPointerExitHandler,
                       public platform::IPointerEnterHandler,
                       public platform::IPointerDownHandler,
                       public platform::IPointerUpHandler {
public:
    platform::SceneEvent onDrag;
    platform::SceneEvent onDragBegin;
    platform::SceneEvent onDragEnd;
    platform::SceneEvent onPointerDown;
    platform::SceneEvent onPointerUp;
    bool dragging = false;
    bool shouldDrag = true;
    /// Told while a drag runs; set by code.
    std::function<void()> onExit;
    std::function<void()> onEnter;

    CustomScroller() = default;
    CustomScroller(const CustomScroller& other) = default;

    void OnBeginDrag(platform::PointerEventData& eventData) override;
    void OnDrag(platform::PointerEventData& eventData) override;
    void OnEndDrag(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;
    void OnPointerEnter(platform::PointerEventData& eventData) override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
};

} // namespace Tamboro::Tools
