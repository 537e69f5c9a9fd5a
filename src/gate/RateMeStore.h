#pragma once

#include "gate/IOpensAddress.h"
#include "gate/Print.h"
#include "gate/WaitPopUp.h"
#include "platform/object/RunState.h"
#include "ui/dialogs/PopUpBase.h"

#include <string>
#include <vector>

namespace Tamboro::Tools {

/// The rating pop-up: a row of stars to light and a validate button. A low rating leads to the
/// contact panel, a high one to the store page, behind the parental gate. Up to three store
/// visits are recorded in a rolling year.
class RateMeStore : public PopUpBase, public IOpensAddress {
public:
    static constexpr const char* COUNT_NAME = "it";
    static constexpr int AVOID_SHOW_AFTER = 3;
    static constexpr const char* RATE_ME_STATUS = "shown";
    static constexpr const char* DELAY_DATE = "delay";

    platform::Ref<platform::SceneObject> requesterPanel;
    platform::Ref<platform::Button> rateMeNow;
    platform::Ref<platform::Button> remindMeLater;
    platform::Ref<platform::SceneObject> mailPanel;
    platform::Ref<platform::Button> sendMail;
    platform::Ref<platform::SceneObject> rateMePanel;
    std::vector<platform::Ref<platform::SceneObject>> stars;
    platform::Ref<platform::Button> validate;
    /// A rating of fewer stars leads to the contact panel.
    int contactStars = 3;

    RateMeStore() = default;
    RateMeStore(const RateMeStore& other) = default;

    static RateMeStore* Instance() { return GetInstance<RateMeStore>(); }

    int OffsetCanvas() const override { return 9; }
    WaitPopUp State() const { return _run->state; }
    int clicked() const { return _run->clicked; }
    const std::vector<Print>& prints() const { return _run->prints; }

    /// Shows the pop-up with its stars.
    void AskRateMe_NoControl();
    /// The same on a pass, as a parental-gate callback.
    void AskRateMe(bool pass);
    /// The usual request (a due count, a rate button): shows the stars; what leads out of the game
    /// from them passes the gate.
    void AskRateMe();
    void RequestRateMe();
    /// Lights stars 0 to i; -1 darkens them all.
    void ButtonClicked(int i);
    void Validate();
    void RemindMeLater();
    /// The first free record, freeing one older than a year; -1 when all three are in use.
    int CheckPrints();
    /// Records a store visit today in the first free record, if there is one.
    void UsePrint();
    void Hide() override;
    /// Every star lit, then validate: the way to the store page.
    void RequestOpen() override;

    static void ResetPlayerPrefs();
    static std::string RecordName(int index);

protected:
    void Init() override;

private:
    struct Run {
        WaitPopUp state = WaitPopUp::FIRST;
        std::vector<Print> prints;
        int clicked = -1;
    };
    void StorePrint(const Print& print);
    void OpenStorePage();

    platform::RunState<Run> _run;
};

} // namespace Tamboro::Tools
