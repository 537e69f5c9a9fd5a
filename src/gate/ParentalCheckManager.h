#pragma once

#include "core/Property/MinMaxSlider.h"
#include "platform/object/RunState.h"
#include "platform/ui/Text.h"
#include "ui/dialogs/PopUpBase.h"

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Tamboro::Tools {

/// The parental gate: before the game lets a child out (a web or store page, a mail, the other
/// apps of the maker, the information panel) an adult types a year of birth on a ten-key pad.
/// Four digits fill four slots; an age within yearRange of the device clock's year passes. A
/// wrong year clears the slots for another try, without limit. The caller's callback is told the
/// answer once the gate has hidden itself; closing the gate any other way answers false.
class ParentalCheckManager : public PopUpBase {
public:
    using ControlCheck = std::function<void(bool pass)>;
    using ControlCheck_Datas = std::function<void(bool pass, const std::vector<std::any>& datas)>;

    enum class TypeCheck { None = 0, Simple = 1, Datas = 2 };

    /// One answer slot.
    struct AnswerButton {
        platform::Ref<platform::Text> number;
        /// Shown while the slot is empty.
        platform::Ref<platform::SceneObject> marker;
        int value = 0;
    };

    /// Its first child is the slot template.
    platform::Ref<platform::SceneObject> rootAnswers;
    /// Its first child is the key template.
    platform::Ref<platform::SceneObject> rootButtons;
    platform::Ref<platform::SceneObject> buttonErase;
    /// The accepted ages, in years.
    Property::MinMaxSlider yearRange{0.0f, 150.0f, 18.0f, 100.0f, false};
    /// Seconds between the fourth digit and the check.
    float delayCheck = 0.15f;
    std::vector<Selector> onWrongAnswer;
    std::vector<Selector> onRightAnswer;

    ParentalCheckManager() = default;
    ParentalCheckManager(const ParentalCheckManager& other) = default;

    static ParentalCheckManager* Instance() { return GetInstance<ParentalCheckManager>(); }

    int OffsetCanvas() const override { return 0; }

    /// Asks the gate; ignored (the callback is never called) while a check is running.
    void NewControl(ControlCheck check);
    void NewControl(ControlCheck_Datas check, std::vector<std::any> d);

    void AddAnswer(int value);
    void EraseAnswer();
    void CheckAnswers();
    platform::Routine DelayedHide() override;
    void OnDisable() override;

    TypeCheck type() const { return _run->type; }
    int answersIndex() const { return _run->answersIndex; }
    bool rightAnswer() const { return _run->rightAnswer; }
    const std::array<AnswerButton, 4>& answers() const { return _run->answers; }

protected:
    void Init() override;

private:
    struct Run {
        ControlCheck cb;
        ControlCheck_Datas cbDatas;
        std::vector<std::any> datas;
        std::array<AnswerButton, 4> answers;
        TypeCheck type = TypeCheck::None;
        int answersIndex = 0;
        bool rightAnswer = false;
        /// Which check a watcher or a delayed check belongs to.
        std::uint64_t check = 0;
    };

    void Control(TypeCheck t);
    void Reset();
    void ClearSlot(AnswerButton& slot);
    void BuildSlots();
    void BuildKeys();
    platform::Routine WatchPanel(std::uint64_t check);
    platform::Routine DelayedCheck(std::uint64_t check);

    platform::RunState<Run> _run;
};

} // namespace Tamboro::Tools
