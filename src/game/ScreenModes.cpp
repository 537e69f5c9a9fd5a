/*
 * Translates between the numbered screen modes and the string ids that the toolkit's GameStates
 * works with. SetMode goes from number to id by position in the table, and CurrentMode goes back.
 */
#include "game/ScreenModes.h"

#include "animation/GameStates.h"
#include "game/TypeRegistrations.h"
#include "platform/log/Log.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::ZibboGloomfen {

void ScreenModes::SetMode(Mode mode) {
    const auto index = static_cast<std::size_t>(mode);
    // A table with one id accepts Playing (0) and refuses Watching, because 1 >= 1.
    if (static_cast<int>(mode) < 0 || index >= enumCorresp.size()) {
        platform::Log::Error("screen modes '" + name() + "' have no mode for the value " +
                             std::to_string(static_cast<int>(mode)));
        return;
    }
    Tools::GameStates::Instance()->ChangeState(enumCorresp[index]);
}

int ScreenModes::CurrentMode() const {
    const Tools::GameStates* modes = Tools::GameStates::Existing();
    // No state machine and an id without a number both give -1, which SetMode would refuse if it
    // were cast back to a Mode.
    return modes != nullptr ? EnumCorresp(modes->currentState) : -1;
}

void RegisterScreenModesTypes() {
    platform::RegisterEnum<ScreenModes::Mode>(
        "Tamboro.ZibboGloomfen.ScreenModes.Mode",
        {{"Playing", ScreenModes::Mode::Playing}, {"Watching", ScreenModes::Mode::Watching}});
    platform::RegisterClass<ScreenModes, Tools::GameStatesDatabase>("Tamboro.ZibboGloomfen.ScreenModes")
        .Operation("SetMode", &ScreenModes::SetMode);
}

} // namespace Tamboro::ZibboGloomfen
