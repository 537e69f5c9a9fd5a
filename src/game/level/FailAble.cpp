/*
 * Fires the onFail selections on each call of OnFail, made from code or as a registered operation,
 * and keeps no state that would block a repeat.
 */
#include "game/level/FailAble.h"

#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "game/level/Ghost.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void RegisterFailAbleTypes() {
    platform::RegisterClass<FailAble, WinAble>("Tamboro.ZibboGloomfen.FailAble")
        .Field("onFail", &FailAble::onFail)
        .Operation("OnFail", &FailAble::OnFail);
}

void FailAble::OnFail() {
    FireAll(onFail);
}

} // namespace Tamboro::ZibboGloomfen
