#pragma once

#include "gate/ParentalCheckManager.h"
#include "platform/device/LocalClock.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

#include <optional>
#include <string>

namespace gate_testing {

/// A parental gate built the way its template is: a panel with four slot templates' worth of
/// answer slots, a ten-key pad and an erase key; the device clock fixed at a date.
class GateScene : public testing_support::EngineFixture {
protected:
    GateScene();
    ~GateScene() override;

public:
    Tamboro::Tools::ParentalCheckManager* gate = nullptr;

    void SetToday(int year, int month = 6, int day = 15, int hour = 12, int minute = 0);
    void PressKey(int digit);
    void PressErase();
    /// The four digits, then long enough for the check and the hide.
    void Type(const std::string& year);
    void PressBack();
    bool PanelShown() const;
    /// A simple check whose answer lands in `answer`.
    void Ask();
    std::optional<bool> answer;
    /// The digits the slots show, "_" for an empty slot.
    std::string Slots() const;
    /// How many addresses were handed to the opener (logged, as launching is off in tests).
    int Opened();

private:
    platform::Button* _keys[10] = {};
    platform::Button* _erase = nullptr;
};

} // namespace gate_testing
