#pragma once

#include "game/StateAble.h"
#include "game/TriggerInteraction.h"
#include "game/TriggerSelection.h"
#include "platform/object/Ref.h"

#include <functional>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// Something that can be won once: fires its list when it is, and tells whoever listens. With
/// `triggeredByChildren` it collects the nearest WinAbles below it on each branch and wins when
/// the last of them has.
class WinAble : public StateAble {
public:
    using WinCallback = std::function<void(WinAble&)>;

    WinAble() = default;
    /// Run-time state (children, callbacks, won) is not copied.
    WinAble(const WinAble& other);

    bool triggeredByChildren = false;
    std::vector<TriggerSelection> onWin;
    std::vector<platform::Ref<WinAble>> children;
    std::vector<WinCallback> onWinCallback;
    bool won = false;

    void Start() override;
    virtual void OnWin();
    void ChildWin(WinAble& child);

private:
    void CollectChildren(platform::SceneObject& object);
};

} // namespace Tamboro::ZibboGloomfen
