/*
 * Ties a component's enabled flag to the state machine: it registers with the states listed for
 * its class, and the machine's callbacks switch it.
 */
#include "game/StateAble.h"

#include "game/GameStates.h"
#include "game/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void StateAble::Start() {
    // Instance has to come before GetStates, which looks only at an existing machine and would
    // otherwise return null.
    GameStates* states = GameStates::Instance();
    states->Register(this, GetStates());
}

void StateAble::OnDestroy() {
    // Nothing to leave when the state machine was never made (or is gone at shutdown).
    if (GameStates* states = GameStates::Existing()) {
        states->Unregister(this, GetStates());
    }
}

void StateAble::OnStateDisable(const std::string&) {
    SetEnabled(false);
}

void StateAble::OnStateEnable(const std::string&) {
    SetEnabled(true);
}

const std::vector<std::string>* StateAble::GetStates() const {
    GameStates* states = GameStates::Existing();
    const platform::ClassInfo* info = platform::ClassRegistry::Get().Of(*this);
    // A missing machine, state table or class registration all give the same null as a class the
    // table does not list.
    if (states == nullptr || states->gameStateData() == nullptr || info == nullptr) {
        return nullptr;
    }
    return states->gameStateData()->GetStatesOf(info->fullName);
}

void RegisterStateAbleTypes() {
    platform::RegisterClass<StateAble, platform::Behaviour>("Tamboro.ZibboGloomfen.StateAble");
}

} // namespace Tamboro::ZibboGloomfen
