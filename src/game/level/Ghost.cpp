/*
 * Turns a ghost's touch, win and fail into trigger events and tracks whether their animations have
 * ended.
 */
#include "game/level/Ghost.h"

#include "game/TriggerInteraction.h"
#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void RegisterGhostTypes() {
    platform::RegisterClass<Ghost, platform::Behaviour>("Tamboro.ZibboGloomfen.Ghost")
        .Field("onFail", &Ghost::onFail)
        .Field("onWin", &Ghost::onWin)
        .Field("onTouch", &Ghost::onTouch)
        .Operation("OnTouch", &Ghost::OnTouch)
        .Operation("OnWin", &Ghost::OnWin)
        .Operation("OnFail", &Ghost::OnFail)
        .Operation("OnAnimationEnd", &Ghost::OnAnimationEnd);
}

void Ghost::OnTouch() {
    // Cleared before firing, here and in the other reactions, so an OnAnimationEnd raised during
    // the firing is not overwritten.
    _ready = false;
    FireAll(onTouch);
}

void Ghost::OnWin() {
    _ready = false;
    // Nothing in this class resets it: a win is final.
    _winning = true;
    FireAll(onWin);
}

void Ghost::OnFail() {
    _ready = false;
    FireAll(onFail);
}

void Ghost::OnAnimationEnd() {
    _ready = true;
}

} // namespace Tamboro::ZibboGloomfen
