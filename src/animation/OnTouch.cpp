/*
 * Fires one set of selectors on a press and another on the matching release. The pointer id stored
 * by OnPress is what OnRelease compares with, so the two work as a pair.
 */
#include "animation/OnTouch.h"

#include "animation/TypeRegistrations.h"
#include "input/TouchEventManager.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

namespace {
void FireAll(std::vector<Selector>& selectors) {
    for (Selector& selector : selectors) {
        selector.Fire();
    }
}
} // namespace

void OnTouch::OnPress(const PointerDataPtr& pe) {
    if (pe == nullptr) {
        return;
    }
    _idInterraction = pe->IdPointer();
    FireAll(onPress);
}

void OnTouch::OnRelease(const PointerDataPtr& pe) {
    if (auto* manager = TouchEventManager::Instance()) {
        // Unsubscribing comes before the checks, so it happens for a null or foreign pointer too.
        // After a press by pointer 2, a release of pointer 0 unsubscribes and fires nothing.
        manager->OnRelease().Remove(ReleaseHandler());
    }
    if (pe == nullptr || pe->Type() == PointerData::TypeEvent::Cancel || pe->IdPointer() != _idInterraction) {
        return;
    }
    FireAll(onRelease);
}

void RegisterAnimationOnTouchTypes() {
    platform::RegisterClass<OnTouch, StateAble>("Tamboro.Tools.OnTouch")
        .Field("onPress", &OnTouch::onPress)
        .Field("onRelease", &OnTouch::onRelease);
}

} // namespace Tamboro::Tools
