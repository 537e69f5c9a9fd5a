#pragma once

#include "game/StateAble.h"
#include "game/TriggerInteraction.h"
#include "game/TriggerSelection.h"
#include "platform/object/Ref.h"
#include "platform/object/RunState.h"

#include <functional>
#include <vector>

namespace Tamboro::ZibboGloomfen {

/// Something that can be won once: fires its list when it is, and tells whoever listens. With
/// `triggeredByChildren` it collects the nearest WinAbles below it on each branch and wins when
/// the last of them has.
class WinAble : public StateAble {
public:
    using WinCallback = std::function<void(WinAble&)>;

    bool triggeredByChildren = false;
    std::vector<TriggerSelection> onWin;

    /// The WinAbles still to win, collected in Start.
    const std::vector<platform::Ref<WinAble>>& children() const { return _winRun->children; }
    /// Told once, when this wins.
    std::vector<WinCallback>& onWinCallback() { return _winRun->onWinCallback; }
    bool won() const { return _winRun->won; }

    void Start() override;
    virtual void OnWin();
    void ChildWin(WinAble& child);

private:
    struct Progress {
        std::vector<platform::Ref<WinAble>> children;
        std::vector<WinCallback> onWinCallback;
        bool won = false;
    };

    void CollectChildren(platform::SceneObject& object);

    platform::RunState<Progress> _winRun;
};

} // namespace Tamboro::ZibboGloomfen
