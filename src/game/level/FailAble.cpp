/*
 * Fires the `onFail` selections at each call of OnFail; no flag records an earlier fail, so the
 * whole list fires again the next time.
 */
#include "game/level/FailAble.h"

#include "game/TriggerInteraction.h"
#include "game/level/Ghost.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {
namespace {

const auto registration = platform::RegisterClass<FailAble, WinAble>("Tamboro.ZibboGloomfen.FailAble")
                              .Field("onFail", &FailAble::onFail)
                              .Operation("OnFail", &FailAble::OnFail);

} // namespace

void FailAble::OnFail() {
    FireAll(onFail);
}

} // namespace Tamboro::ZibboGloomfen
