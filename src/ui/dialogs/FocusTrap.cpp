/*
 * Holds a navigation scope from enable to disable and moves the selection to firstSelected when
 * there is one.
 */
#include "ui/dialogs/FocusTrap.h"

#include "platform/reflection/ClassRegistry.h"
#include "platform/ui/EventSystem.h"
#include "ui/TypeRegistrations.h"

namespace Tamboro::Tools {

void RegisterFocusTrapTypes() {
    platform::RegisterClass<FocusTrap, platform::Behaviour>("Tamboro.Tools.FocusTrap")
        .Field("firstSelected", &FocusTrap::firstSelected);
}

void FocusTrap::OnEnable() {
    // The scope is held before the selection moves; in the other order it would begin with
    // firstSelected already selected.
    _run->scope = platform::NavigationScope::Hold(sceneObject());
    platform::SceneObject* first = firstSelected.get();
    if (auto* events = platform::EventSystem::current(); events != nullptr && first != nullptr) {
        events->SetSelectedGameObject(first);
    }
}

void FocusTrap::OnDisable() {
    _run->scope.Release();
}

} // namespace Tamboro::Tools
