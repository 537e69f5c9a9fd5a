#include "animation/StateAble.h"

#include "animation/GameStates.h"
#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {

void StateAble::Start() {
    // Made first: the modes this class works in come from the machine's database.
    GameStates* modes = GameStates::Instance();
    const std::vector<std::string> states = GetStates();
    modes->Register(this, &states);
}

void StateAble::OnDestroy() {
    // Nothing to leave when the modes were never made (or are gone at shutdown).
    if (GameStates* modes = GameStates::Existing()) {
        const std::vector<std::string> states = GetStates();
        modes->Unregister(this, &states);
    }
}

void StateAble::OnStateDisable(const std::string&) {
    SetEnabled(false);
}

void StateAble::OnStateEnable(const std::string&) {
    SetEnabled(true);
}

std::vector<std::string> StateAble::GetStates() const {
    GameStates* modes = GameStates::Existing();
    const platform::ClassInfo* info = platform::ClassRegistry::Get().Of(*this);
    if (modes == nullptr || modes->gameStateData() == nullptr || info == nullptr) {
        return {};
    }
    const std::vector<std::string>* listed = modes->gameStateData()->GetStatesOf(info->fullName);
    return listed != nullptr ? *listed : std::vector<std::string>{};
}

void RegisterAnimationStateAbleTypes() {
    platform::RegisterClass<StateAble, platform::Behaviour>("Tamboro.Tools.StateAble");
}

} // namespace Tamboro::Tools
