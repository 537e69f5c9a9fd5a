/*
 * Turns pointer presses and releases into lists of selections to fire. A press stores its
 * pointer's id, and the release is compared with it.
 */
#include "game/OnTouch.h"

#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "input/TouchEventManager.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {
void OnTouch::OnPress(const Tamboro::Tools::PointerDataPtr& pe) {
    if (pe == nullptr) {
        return;
    }
    _idInterraction = pe->IdPointer();
    FireAll(onPress);
}

void OnTouch::OnRelease(const Tamboro::Tools::PointerDataPtr& pe) {
    if (auto* manager = Tamboro::Tools::TouchEventManager::Instance()) {
        // The handler comes off before the tests below, so a cancel or another finger's release
        // also ends the listening.
        manager->OnRelease().Remove(ReleaseHandler());
    }
    if (pe == nullptr || pe->Type() == Tamboro::Tools::PointerData::TypeEvent::Cancel ||
        pe->IdPointer() != _idInterraction) {
        return;
    }
    FireAll(onRelease);
}

void RegisterOnTouchTypes() {
    platform::RegisterClass<OnTouch, StateAble>("Tamboro.ZibboGloomfen.OnTouch")
        .Field("onPress", &OnTouch::onPress)
        .Field("onRelease", &OnTouch::onRelease);
}

} // namespace Tamboro::ZibboGloomfen
