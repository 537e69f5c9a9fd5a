/*
 * Turns a numbered state into the id at that position in the table and hands it to the GameStates
 * machine. The table's order therefore has to match the enum's values.
 */
#include "game/MainStates.h"

#include "game/GameStates.h"
#include "game/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void MainStates::SetState(MainStatesEnum nextState) {
    const auto index = static_cast<std::size_t>(nextState);
    // The table is data and may be shorter than the enum: with two ids, Cinematic (2) fails
    // because 2 >= 2, and the current state stays.
    if (static_cast<int>(nextState) < 0 || index >= enumCorresp.size()) {
        platform::Log::Error("state table '" + name() + "' has no state for the value " +
                             std::to_string(static_cast<int>(nextState)));
        return;
    }
    GameStates::Instance()->ChangeState(enumCorresp[index]);
}

void RegisterMainStatesTypes() {
    platform::RegisterEnum<MainStates::MainStatesEnum>(
        "Tamboro.ZibboGloomfen.MainStates.MainStatesEnum",
        {{"Game", MainStates::MainStatesEnum::Game},
         {"Menu", MainStates::MainStatesEnum::Menu},
         {"Cinematic", MainStates::MainStatesEnum::Cinematic}});
    platform::RegisterClass<MainStates, GameStatesData>("Tamboro.ZibboGloomfen.MainStates")
        .Operation("SetState", &MainStates::SetState);
}

} // namespace Tamboro::ZibboGloomfen
