/*
 * Records a single win per object and passes it up the hierarchy. Start hooks a callback into the
 * nearest WinAbles below; a child's OnWin runs that callback, which reaches the parent's ChildWin,
 * and the last child to win sets off the parent's own OnWin, so a win can climb several levels.
 */
#include "game/level/WinAble.h"

#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "game/level/Ghost.h"
#include "platform/object/SceneObject.h"
#include "platform/reflection/ClassRegistry.h"

#include <algorithm>

namespace Tamboro::ZibboGloomfen {

void RegisterWinAbleTypes() {
    platform::RegisterClass<WinAble, StateAble>("Tamboro.ZibboGloomfen.WinAble")
        .Field("triggeredByChildren", &WinAble::triggeredByChildren)
        .Field("onWin", &WinAble::onWin)
        .Operation("OnWin", &WinAble::OnWin);
}

void WinAble::Start() {
    StateAble::Start();
    if (triggeredByChildren) {
        for (const auto& child : sceneObject().children()) {
            CollectChildren(*child);
        }
    }
}

// Depth first in child order; a branch stops at the first object that has WinAbles of its own.
void WinAble::CollectChildren(platform::SceneObject& object) {
    const std::vector<WinAble*> found = object.GetComponents<WinAble>();
    if (found.empty()) {
        for (const auto& child : object.children()) {
            CollectChildren(*child);
        }
        return;
    }
    for (WinAble* child : found) {
        _winRun->children.emplace_back(child);
        // The callback holds a Ref, so a child that wins after its parent has gone finds null and
        // does nothing.
        platform::Ref<WinAble> self(this);
        child->_winRun->onWinCallback.push_back([self](WinAble& winner) {
            if (WinAble* parent = self.get()) {
                parent->ChildWin(winner);
            }
        });
    }
}

void WinAble::OnWin() {
    if (_winRun->won) {
        return;
    }
    // Set before anything fires, so a callback that leads back here returns at once.
    _winRun->won = true;
    FireAll(onWin);
    // Copied: a callback may add or remove callbacks.
    const std::vector<WinCallback> callbacks = _winRun->onWinCallback;
    for (const WinCallback& callback : callbacks) {
        callback(*this);
    }
}

void WinAble::ChildWin(WinAble& child) {
    std::erase_if(_winRun->children,
                  [&](const platform::Ref<WinAble>& entry) { return entry.get() == &child; });
    // Tested only after a child's win, so a parent that found no WinAbles does not win at Start.
    if (_winRun->children.empty()) {
        OnWin();
    }
}

} // namespace Tamboro::ZibboGloomfen
