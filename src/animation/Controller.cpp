/*
 * Registers the abstract controller for reflection: its play mode as an enum field and its play,
 * pause, resume and abort calls as named operations. The operations point at virtual methods, so a
 * call through them reaches the override of the concrete controller.
 */
#include "animation/Controller.h"

#include "animation/TypeRegistrations.h"
#include "platform/reflection/ClassRegistry.h"

namespace Tamboro::Tools {
namespace {
using Self = Controller;
} // namespace

void RegisterControllerTypes() {
    // Data names one operation per name: the forms taking an identifier or an index carry it.
    platform::RegisterEnum<Controller::Mode>("Tamboro.Tools.Controller.Mode",
                                             {{"Random", Controller::Mode::Random},
                                              {"Loop", Controller::Mode::Loop},
                                              {"All", Controller::Mode::All},
                                              {"Position", Controller::Mode::Position}});
    // Each cast picks one overload, since the bare method name would be ambiguous. Play(int)
    // becomes PlayIndex and Play(const std::string&) becomes PlayId, so adding an overload here
    // needs both a cast and a name of its own.
    platform::RegisterClass<Controller, platform::Behaviour>("Tamboro.Tools.Controller")
        .Field("playMode", &Controller::playMode)
        .Operation("Play", static_cast<void (Self::*)()>(&Self::Play))
        .Operation("PlayIndex", static_cast<void (Self::*)(int)>(&Self::Play))
        .Operation("PlayId", static_cast<void (Self::*)(const std::string&)>(&Self::Play))
        .Operation("Pause", static_cast<void (Self::*)()>(&Self::Pause))
        .Operation("PauseId", static_cast<void (Self::*)(const std::string&)>(&Self::Pause))
        .Operation("Resume", static_cast<void (Self::*)()>(&Self::Resume))
        .Operation("ResumeId", static_cast<void (Self::*)(const std::string&)>(&Self::Resume))
        .Operation("Abort", static_cast<void (Self::*)()>(&Self::Abort))
        .Operation("AbortId", static_cast<void (Self::*)(const std::string&)>(&Self::Abort));
}

} // namespace Tamboro::Tools
