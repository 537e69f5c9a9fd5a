#pragma once

#include "ui/dialogs/PopUpBase.h"

namespace Tamboro::Tools {

/// The information panel: its showing passes the parental gate first.
class InfoMenu : public PopUpBase {
public:
    InfoMenu() = default;
    InfoMenu(const InfoMenu& other) = default;

    static InfoMenu* Instance() { return GetInstance<InfoMenu>(); }

    /// Asks the gate (ignored while a check runs); a right answer shows the panel.
    void Display() override;
};

/// The information button: a click shows the information panel.
class InfoCaller : public platform::Behaviour {
public:
    void Awake() override;
};

} // namespace Tamboro::Tools
