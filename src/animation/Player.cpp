/*
 * Drives one run frame by frame. Step checks the owners, then the pause, then updates and tests
 * for the end; Abort merely sets a flag that Step acts on.
 */
#include "animation/Player.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace Tamboro::Tools {

void Player::Abort() {
    abort = true;
}

void Player::Pause() {
    Pausing();
    pause = true;
}

void Player::Resume() {
    Resuming();
    pause = false;
}

void Player::Reset() {
    platform::Log::Error("Si c'est call, c'est que tu en as besoin, donc implemente le :]]]");
}

void Player::BindTo(const platform::Object* owner) {
    if (owner != nullptr) {
        _owners.push_back(owner->handle());
    }
}

bool Player::OwnersAlive() const {
    return std::all_of(
        _owners.begin(), _owners.end(),
        [](const std::shared_ptr<platform::ObjectHandle>& owner) { return owner->target != nullptr; });
}

bool Player::Step() {
    if (_released) {
        return false;
    }
    if (!OwnersAlive()) {
        _released = true;
        return false;
    }
    // An aborted run gets past the pause, so it can still end.
    if (pause && !abort) {
        return true;
    }
    Updating();
    if (!ReleaseCondition() && !abort) {
        return true;
    }
    // Set before the hooks, so a Step reached from a handler returns false instead of releasing
    // twice.
    _released = true;
    Releasing();
    if (!onRelease.empty()) {
        onRelease.Invoke(*this);
    }
    return false;
}

} // namespace Tamboro::Tools
